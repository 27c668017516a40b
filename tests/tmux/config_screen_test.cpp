// The configuration screen and the phone program start on a real terminal:
// torva runs in tmux on a directory of its own as drive C:.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tmux/scratch_files.h"
#include "tmux/tmux_session.h"

namespace {

namespace fs = std::filesystem;

const std::string torva = std::string(TORVA_BIN_DIR) + "/torva";

using tmux::readFile;
using tmux::writeFile;

// Cuts or fills with blanks to exactly the given width, which keeps the fields of the record at
// fixed offsets.
std::string padded(const std::string& text, size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

// A MENU.CNF as a first start leaves it, so torva starts on its main screen
// (no help pages): monochrome, the default titles, blank functions.
std::string defaultMenuCnf() {
    // The last of these eleven bytes, 'M' at offset 10, is the monitor letter that the colour test
    // expects to turn into 'C'.
    std::string record1 = {2, 0, 'N', 'N', 'N', 1, 0, 1, 0, 'C', 'M'};
    for (int code : {3, 4, 6, 11, 10, 12, 14, 2}) {
        record1.push_back(static_cast<char>(code));
        record1.push_back(0);
    }
    // 11 bytes, eight pairs and these 5 blanks make 32; the three titles of 32 bring the first
    // record to 128.
    record1 += std::string(5, ' ');
    // The tests wait for this first title as the sign that the main screen is up.
    record1 += padded("      Kestrelbound, Inc.", 32) + padded("         Menu & Disk    ", 32) +
               padded("           Manager      ", 32);
    return record1 + std::string(42 * 128, ' ');
}

struct Scratch : tmux::ScratchDir {
    Scratch() : ScratchDir("torva-config") { writeFile(dir / "MENU.CNF", defaultMenuCnf()); }
};

class ConfigScreenOnTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (!tmux::available()) GTEST_SKIP() << "tmux is not installed";
        if (!fs::exists(torva)) GTEST_SKIP() << "torva is not built";
    }

    // torva started in the scratch directory, which is drive C:.
    std::string command() const {
        // With exec torva takes the shell's place, so no shell is left between it and the
        // terminal.
        return "cd '" + scratch.dir.string() + "' && exec '" + torva + "'";
    }
    tmux::Options options() const {
        tmux::Options o;
        o.env = {{"TORVA_DRIVE_C", scratch.dir.string()}};
        return o;
    }

    // Made anew for each test and destroyed after the test body, so the directory outlives the
    // session declared there.
    Scratch scratch;
};

TEST_F(ConfigScreenOnTerminal, CtrlHomeEAndCtrlEndStoreTheColourMonitor) {
    tmux::Session session(command(), options());
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(session.waitForText("Kestrelbound, Inc.")) << session.capture();

    session.sendKey("C-Home");
    // Each key waits for the screen it belongs to, since torva runs in a process of its own and
    // draws in its own time.
    ASSERT_TRUE(session.waitForText("CONFIGURATION SCREEN")) << session.capture();
    EXPECT_NE(session.row(22).find("MONO"), std::string::npos) << session.capture();

    session.sendKey("E");
    ASSERT_TRUE(session.waitForText("COLOR")) << session.capture();
    EXPECT_NE(session.row(25).find("Alt C:Color"), std::string::npos) << session.capture();

    session.sendKey("C-End");
    const fs::path menuCnf = scratch.dir / "MENU.CNF";
    // The file is polled because the key returns before torva has written; the size check keeps
    // offset 10 in range if a read catches the file still short.
    EXPECT_TRUE(tmux::Session::waitUntil([&] {
        std::string file = readFile(menuCnf);
        return file.size() > 10 && file[10] == 'C';
    })) << session.capture();
    // 43 records of 128 bytes, the same size as the seeded file: the store must not shorten or
    // lengthen it.
    EXPECT_EQ(readFile(menuCnf).size(), 5504u);
    EXPECT_TRUE(session.waitUntil([&] {
        return session.capture().find("CONFIGURATION SCREEN") == std::string::npos;
    })) << "back on the main screen\n"
        << session.capture();
}

// The fallbacks of the Ctrl-F prefix open the configuration screen and
// leave it, for terminals that send no modified Home and End.
TEST_F(ConfigScreenOnTerminal, CtrlFHOpensAndCtrlFELeaves) {
    tmux::Session session(command(), options());
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(session.waitForText("Kestrelbound, Inc.")) << session.capture();
    // The prefix and its letter go as two separate keys in one call.
    session.sendKeys({"C-f", "h"});
    ASSERT_TRUE(session.waitForText("CONFIGURATION SCREEN")) << session.capture();
    session.sendKeys({"C-f", "e"});
    EXPECT_TRUE(session.waitUntil([&] {
        return session.capture().find("CONFIGURATION SCREEN") == std::string::npos;
    })) << session.capture();
    EXPECT_NE(session.capture().find("Kestrelbound, Inc."), std::string::npos);
}

// On the detail screen the cursor is the only mark of the selected line:
// it shows on every terminal, and follows a key at once.
class DetailCursorOnTerminal : public ConfigScreenOnTerminal,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(DetailCursorOnTerminal, IsVisibleAndFollowsDownAtOnce) {
    tmux::Options o = options();
    o.term = GetParam();
    tmux::Session session(command(), o);
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(session.waitForText("Kestrelbound, Inc.")) << session.capture();
    session.sendKey("C-Home");
    ASSERT_TRUE(session.waitForText("CONFIGURATION SCREEN")) << session.capture();
    session.sendKey("F1");
    ASSERT_TRUE(session.waitForText("DETAIL SCREEN")) << session.capture();
    // Line 0 selected: row 5, column 4.
    ASSERT_TRUE(session.waitUntil([&] {
        // tmux counts from 0, so column 4 and row 5 read as x 3 and y 4; the leading 1 means the
        // cursor is visible.
        return session.display("#{cursor_flag} #{cursor_x} #{cursor_y}") == "1 3 4";
    })) << session.display("#{cursor_flag} #{cursor_x} #{cursor_y}");
    session.sendKey("Down");
    // The short limit of 100 milliseconds is what tests "at once"; a cursor that moved only on
    // some later redraw would miss it.
    EXPECT_TRUE(session.waitUntil(
        [&] { return session.display("#{cursor_flag} #{cursor_x} #{cursor_y}") == "1 3 5"; },
        std::chrono::milliseconds(100)))
        << session.display("#{cursor_flag} #{cursor_x} #{cursor_y}");
}

INSTANTIATE_TEST_SUITE_P(Terminals, DetailCursorOnTerminal,
                         ::testing::Values("tmux-256color", "screen-256color"),
                         [](const auto& test) {
                             std::string name = test.param;
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "tmux-256color" becomes "tmux_256color".
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

TEST_F(ConfigScreenOnTerminal, AltF3StartsThePhoneProgramWithTheDigitThree) {
    const fs::path args = scratch.dir / "args.txt";
    const fs::path phone = scratch.dir / "DIALO.EXE";
    writeFile(phone, "#!/bin/sh\necho \"$#:$1\" > '" + args.string() + ".tmp'\nmv '" +
                         args.string() + ".tmp' '" + args.string() + "'\nexec sleep 600\n");
    // Without the execute bit the script could not be started as a program.
    fs::permissions(phone, fs::perms::owner_all);

    tmux::Session session(command(), options());
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(session.waitForText("Kestrelbound, Inc.")) << session.capture();

    session.sendKey("M-F3");
    ASSERT_TRUE(tmux::Session::waitUntil([&] { return fs::exists(args); })) << session.capture();
    // One argument, the digit 3.
    EXPECT_EQ(readFile(args), "1:3\n");
    EXPECT_FALSE(fs::exists(scratch.dir / "NEXT.BAT"));
}

}  // namespace
