// torva on a real terminal in a directory where MENU.CNF cannot be written:
// it stops with status 1 and one line on stderr, and the shell it was
// started from works as before.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tmux/first_start.h"
#include "tmux/scratch_files.h"
#include "tmux/tmux_session.h"

namespace {

namespace fs = std::filesystem;

const std::string torva = std::string(TORVA_BIN_DIR) + "/torva";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class FailedStart : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tmux::available()) GTEST_SKIP() << "tmux is not installed";
        dir = fs::temp_directory_path() / ("torva-failed-start-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    fs::path dir;
};

TEST_F(FailedStart, MenuCnfCannotBeWrittenExitsOneWithOneLine) {
    // MENU.CNF cannot be written where a directory of that name is.
    fs::create_directory(dir / "MENU.CNF");
    tmux::Options options;
    options.env = {{"ENV", ""}};
    tmux::Session session("cd '" + dir.string() + "' && exec sh", options);
    ASSERT_TRUE(session.started()) << session.startError();
    // A prompt of our own: the shell's default differs with the user.
    session.sendText("PS1='ready> '");
    session.sendKey("Enter");
    ASSERT_TRUE(session.waitForText("ready> ")) << session.capture();

    session.sendText("'" + torva + "' 2>err; echo rc=$?");
    session.sendKey("Enter");
    // The status line of its own, not the command line that asks for it.
    const auto statusLine = [&] {
        for (const std::string& row : session.lines())
            if (row.rfind("rc=", 0) == 0) return row;
        return std::string();
    };
    ASSERT_TRUE(tmux::Session::waitUntil([&] { return !statusLine().empty(); }))
        << session.capture();
    EXPECT_EQ(statusLine(), "rc=1") << session.capture();

    // One line, the file and the cause, and nothing of the terminal's.
    const std::string message = "torva: MENU.CNF (" + (dir / "MENU.CNF").string() +
                                "): cannot open for reading: Is a directory";
    EXPECT_EQ(readFile(dir / "err"), message + "\n");
    EXPECT_TRUE(fs::is_directory(dir / "MENU.CNF"));

    // The shell's terminal is back in its normal mode: what is typed is
    // echoed, and output lines start at the left edge.
    session.sendText("echo back-$((40+2))");
    session.sendKey("Enter");
    ASSERT_TRUE(session.waitForText("\nback-42")) << session.capture();
    const auto rows = session.lines();
    const auto typed = std::find_if(rows.begin(), rows.end(), [](const std::string& row) {
        return row.find("echo back-$((40+2))") != std::string::npos;
    });
    ASSERT_NE(typed, rows.end()) << session.capture();
    EXPECT_EQ(typed->rfind("ready> echo back-", 0), 0u) << *typed;
    ASSERT_NE(typed + 1, rows.end());
    EXPECT_EQ(typed[1], "back-42");
    EXPECT_EQ(session.display("#{alternate_on} #{cursor_flag}"), "0 1");
}

TEST_F(FailedStart, FatalStopAfterTheMainScreenStandsOnALineOfItsOwn) {
    // The phone program is there at start and gone when Alt-F1 starts it.
    tmux::writeFile(dir / "DIALO.EXE", "#!/bin/sh\n");
    fs::permissions(dir / "DIALO.EXE", fs::perms::owner_all);
    tmux::Session session("cd '" + dir.string() + "' && '" + torva +
                          "'; echo rc=$?; exec sleep 600");
    ASSERT_TRUE(session.started()) << session.startError();
    tmux::passHelpPages(session);
    if (HasFatalFailure()) return;
    fs::remove(dir / "DIALO.EXE");
    session.sendKeys({"C-f", "a", "1"});  // Alt-F1
    ASSERT_TRUE(session.waitForText("rc=1")) << session.capture();
    // Nothing of the main screen is left around the message.
    const std::string message =
        "torva: DIALO.EXE (" + (dir / "DIALO.EXE").string() + "): cannot start: File not found";
    const auto rows = session.lines();
    ASSERT_GE(rows.size(), 2u);
    // On the first row, and the next where it is longer than the window.
    const size_t rowsOfMessage = (message.size() + 79) / 80;
    std::string shown = rows[0];
    if (rowsOfMessage > 1) shown += rows[1];
    EXPECT_EQ(shown, message) << session.capture();
    for (size_t i = rowsOfMessage + 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].find_first_not_of(' '), std::string::npos) << session.capture();
}

}  // namespace
