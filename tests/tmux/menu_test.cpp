// torva itself on a real terminal, started in an empty directory: the help
// pages of a first start, the main screen on the alternate screen, and F10
// writing NEXT.BAT and giving the shell its screen back; a stop and a
// continue in between.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tmux/first_start.h"
#include "tmux/scratch_files.h"
#include "tmux/tmux_session.h"

namespace {

namespace fs = std::filesystem;

const std::string torva = std::string(TORVA_BIN_DIR) + "/torva";

using tmux::readFile;
using tmux::writeFile;

struct Scratch : tmux::ScratchDir {
    Scratch() : ScratchDir("torva-menu") { fs::create_directories(dir / "menu"); }
};

class Menu : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tmux::available()) GTEST_SKIP() << "tmux is not installed";
    }
};

// torva in the menu directory; afterwards its status and the terminal's
// line settings are written down and the shell sleeps, so the screen stays
// as torva left it. `limits` are shell commands for torva's process alone.
std::string torvaIn(const Scratch& s, const std::string& limits = "") {
    std::string file = s.dir.string() + "/";
    return "cd '" + (s.dir / "menu").string() + "' && stty -a >'" + file + "stty.before'; (" +
           limits + "exec '" + torva + "') 2>'" + file + "stderr'; echo $? >'" + file +
           "status.tmp'; stty -a >'" + file + "stty'; mv '" + file + "status.tmp' '" + file +
           "status'; exec sleep 600";
}

TEST_F(Menu, FirstStartHelpPagesMainScreenAndF10) {
    Scratch s;
    fs::path menu = s.dir / "menu";
    tmux::Session session(torvaIn(s));
    ASSERT_TRUE(session.started()) << session.startError();

    ASSERT_TRUE(session.waitForText("Press any key to go to next page")) << session.capture();
    EXPECT_EQ(session.row(2).substr(9),
              "KESTRELBOUND GALLIVORNDESKMAT - Version 2.1 - HELP Screen");
    EXPECT_EQ(fs::file_size(menu / "MENU.CNF"), 5504u);
    session.sendKey("Down");
    ASSERT_TRUE(session.waitForText("Press any key to return")) << session.capture();
    EXPECT_EQ(session.row(2).substr(9),
              "KESTRELBOUND GALLIVORNDESKMAT -    Page  2   - HELP Screen");
    EXPECT_EQ(session.capture().find("next page"), std::string::npos);
    session.sendKey("x");

    ASSERT_TRUE(session.waitForText("Ctrl Home:Configure")) << session.capture();
    EXPECT_NE(session.row(1).find("Rel 2.1"), std::string::npos);
    // Rows are UTF-8: the box starts after three blanks.
    EXPECT_EQ(session.row(6).rfind("   \u2551 F1  Help      \u2551", 0), 0u) << session.row(6);
    EXPECT_EQ(session.row(15).rfind("   \u2551 F10 DOS       \u2551", 0), 0u) << session.row(15);
    EXPECT_NE(session.row(4).find("Kestrelbound, Inc."), std::string::npos);
    EXPECT_FALSE(fs::exists(menu / "NEXT.BAT"));
    EXPECT_EQ(session.display("#{alternate_on}"), "1");

    session.sendKey("F10");
    ASSERT_TRUE(tmux::Session::waitUntil([&] { return fs::exists(s.dir / "status"); }))
        << session.capture();
    EXPECT_EQ(readFile(s.dir / "status"), "0\n");
    EXPECT_EQ(readFile(s.dir / "stderr"), "");
    EXPECT_EQ(readFile(menu / "NEXT.BAT"), "ECHO OFF\r\n\x1a");
    // The shell's screen again, blank as it was, its cursor where it was.
    for (const std::string& row : session.lines())
        EXPECT_EQ(row.find_first_not_of(' '), std::string::npos) << row;
    EXPECT_EQ(session.display("#{cursor_x} #{cursor_y} #{cursor_flag} #{alternate_on}"), "0 0 1 0");
}

// Ctrl-Z from a shell (kill -TSTP): the shell's screen while the menu is
// stopped, the menu's again once it is continued.
TEST_F(Menu, StopGivesTheShellItsScreenAndContinueTakesTheMenuBack) {
    Scratch s;
    const std::string jobControl = std::string(TORVA_BIN_DIR) + "/job_control";
    const fs::path pidFile = s.dir / "pid";
    // The shell stays once the menu has ended, so that the pane can be read then.
    tmux::Session session("cd '" + (s.dir / "menu").string() + "' && echo SHELL LINE && '" +
                          jobControl + "' sh -c 'echo $$ >\"$0\"; exec \"$1\"' '" +
                          pidFile.string() + "' '" + torva + "'; exec sleep 600");
    ASSERT_TRUE(session.started()) << session.startError();
    tmux::passHelpPages(session);
    if (HasFatalFailure()) return;
    const pid_t pid = std::stoi(readFile(pidFile));
    EXPECT_EQ(session.display("#{alternate_on}"), "1");
    EXPECT_EQ(session.capture().find("SHELL LINE"), std::string::npos);

    ASSERT_EQ(kill(pid, SIGTSTP), 0);
    EXPECT_TRUE(
        tmux::Session::waitUntil([&] { return session.display("#{alternate_on}") == "0"; }));
    EXPECT_EQ(session.row(1), "SHELL LINE") << session.capture();

    ASSERT_EQ(kill(pid, SIGCONT), 0);
    EXPECT_TRUE(
        tmux::Session::waitUntil([&] { return session.display("#{alternate_on}") == "1"; }));
    ASSERT_TRUE(session.waitForText("F10 DOS")) << session.capture();
    EXPECT_EQ(session.capture().find("SHELL LINE"), std::string::npos);

    session.sendKey("F10");
    EXPECT_TRUE(
        tmux::Session::waitUntil([&] { return session.display("#{alternate_on}") == "0"; }));
    EXPECT_TRUE(tmux::Session::waitUntil([&] { return fs::exists(s.dir / "menu" / "NEXT.BAT"); }));
}

TEST_F(Menu, FailedNextBatWriteRestoresTheTerminalAndSaysWhy) {
    Scratch s;
    fs::path menu = s.dir / "menu";
    fs::create_directory(menu / "NEXT.BAT");  // NEXT.BAT cannot be written where a directory is
    tmux::Session session(torvaIn(s));
    ASSERT_TRUE(session.started()) << session.startError();
    tmux::passHelpPages(session);
    if (HasFatalFailure()) return;
    session.sendKey("F10");
    ASSERT_TRUE(tmux::Session::waitUntil([&] { return fs::exists(s.dir / "status"); }))
        << session.capture();
    EXPECT_EQ(readFile(s.dir / "status"), "1\n");
    std::string message = readFile(s.dir / "stderr");
    EXPECT_EQ(message.rfind("torva: ", 0), 0u) << message;
    EXPECT_EQ(message, "torva: NEXT.BAT (" + (menu / "NEXT.BAT").string() +
                           "): cannot save: Is a directory\n");
    EXPECT_TRUE(fs::is_directory(menu / "NEXT.BAT"));
    std::string stty = readFile(s.dir / "stty");
    EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
    EXPECT_NE(stty.find(" echo "), std::string::npos) << stty;
}

// A first start under a file-size limit: the write of MENU.CNF fails as a
// file error (not the end of the process by SIGXFSZ), with the usual
// message, nothing left behind, and the terminal as it was.
TEST_F(Menu, FirstStartUnderAFileSizeLimitStopsWithAFileError) {
    Scratch s;
    fs::path menu = s.dir / "menu";
    tmux::Session session(torvaIn(s, "ulimit -f 4; "));
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(tmux::Session::waitUntil([&] { return fs::exists(s.dir / "status"); }))
        << session.capture();
    EXPECT_EQ(readFile(s.dir / "status"), "1\n");
    std::string message = readFile(s.dir / "stderr");
    EXPECT_EQ(message, "torva: MENU.CNF (" + (menu / "MENU.CNF").string() +
                           "): cannot save: File too large\n");
    EXPECT_FALSE(fs::exists(menu / "MENU.CNF"));
    EXPECT_FALSE(fs::exists(menu / "MENU.$$$"));
    EXPECT_EQ(readFile(s.dir / "stty"), readFile(s.dir / "stty.before"));
}

// TORVA_TRACE names a file that gets the terminal's bytes, the keys made
// of them and the INT 21h calls, one line each, while the program runs.
TEST_F(Menu, TraceRecordsBytesKeysAndDosCalls) {
    Scratch s;
    const fs::path trace = s.dir / "trace.txt";
    tmux::Options options;
    options.env = {{"TORVA_TRACE", trace.string()}};
    tmux::Session session(torvaIn(s), options);
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(session.waitForText("next page")) << session.capture();
    session.sendKey("x");
    ASSERT_TRUE(session.waitForText("Press any key to return")) << session.capture();
    std::string text = readFile(trace);
    EXPECT_NE(text.find(" bytes 78  x\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" key scan  45 ascii 120\n"), std::string::npos) << text;
    // The start looks for DIALO.EXE and MENU.CNF (4Eh), and finds neither.
    EXPECT_NE(text.find(" int21 AX=4E00"), std::string::npos) << text;
    EXPECT_NE(text.find("-> AX=0012 "), std::string::npos) << text;
    EXPECT_EQ(fs::status(trace).permissions() & fs::perms::others_read, fs::perms::none);
}

}  // namespace
