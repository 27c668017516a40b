// torva-signon on a real terminal: a menu function whose lines write a file
// and start the sign-on batch brings the menu back with the file written;
// F10 of the default menu ends the runner, or, as a login shell, leaves the
// user at a shell prompt; the end of the phone program brings the menu back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tmux/first_start.h"
#include "tmux/scratch_files.h"
#include "tmux/tmux_session.h"

namespace {

namespace fs = std::filesystem;

const std::string signOn = std::string(TORVA_BIN_DIR) + "/torva-signon";

using tmux::readFile;
using tmux::writeFile;

struct Scratch : tmux::ScratchDir {
    Scratch() : ScratchDir("torva-signon") {}
    // The runner with `arguments`, then its status into a file and a sleep.
    std::string command(const std::string& arguments) const {
        std::string status = (dir / "status").string();
        return "'" + signOn + "' " + arguments + " 2>'" + (dir / "stderr").string() +
               "'; echo $? >'" + status + ".tmp'; mv '" + status + ".tmp' '" + status +
               "'; exec sleep 600";
    }
    bool ended() const {
        return tmux::Session::waitUntil([&] { return fs::exists(dir / "status"); });
    }
};

class SignOn : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tmux::available()) GTEST_SKIP() << "tmux is not installed";
    }
};

// A 32-byte MENU.CNF text field.
std::string field(const std::string& text) {
    return text + std::string(32 - text.size(), ' ');
}

TEST_F(SignOn, DefaultDirectoryIsCreatedAndF10EndsTheRunner) {
    Scratch s;
    tmux::Options options;
    options.env = {{"XDG_CONFIG_HOME", s.dir.string()}};
    tmux::Session session(s.command(""), options);
    ASSERT_TRUE(session.started()) << session.startError();
    tmux::passHelpPages(session);
    session.sendKey("F10");
    ASSERT_TRUE(s.ended()) << session.capture();
    EXPECT_EQ(readFile(s.dir / "status"), "0\n") << readFile(s.dir / "stderr");
    EXPECT_EQ(fs::file_size(s.dir / "torva" / "MENU.CNF"), 5504u);
    // The menu's screen put away, the batch echoed its one line with the
    // prompt on the shell's screen, then ended.
    EXPECT_EQ(session.display("#{alternate_on}"), "0");
    EXPECT_NE(session.row(1).find(">ECHO OFF"), std::string::npos) << session.capture();
}

TEST_F(SignOn, FunctionThatStartsTheSignOnBatchBringsTheMenuBack) {
    Scratch s;
    fs::path menu = s.dir / "menu";
    fs::create_directories(menu);
    {
        // Let torva create its MENU.CNF first: help pages, then F10.
        tmux::Session first(s.command("'" + menu.string() + "'"));
        ASSERT_TRUE(first.started()) << first.startError();
        ASSERT_TRUE(first.waitForText("next page")) << first.capture();
        first.sendKey("a");
        ASSERT_TRUE(first.waitForText("Press any key to return")) << first.capture();
        first.sendKey("a");
        ASSERT_TRUE(first.waitForText("F10 DOS")) << first.capture();
        first.sendKey("F10");
        ASSERT_TRUE(s.ended()) << first.capture();
        fs::remove(s.dir / "status");
    }
    // Function 2 (records 6 and 7): a label and two command lines.
    std::string cnf = readFile(menu / "MENU.CNF");
    ASSERT_EQ(cnf.size(), 5504u);
    cnf.replace(5 * 128, 128,
                field("Write") + field("echo made >> made.txt") + field("signon") + field(""));
    writeFile(menu / "MENU.CNF", cnf);

    tmux::Session session(s.command("'" + menu.string() + "'"));
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(session.waitForText("F2  Write")) << session.capture();
    // Not a first start: no help pages, no hint.
    EXPECT_EQ(session.capture().find("Ctrl Home:Configure"), std::string::npos);
    // The batch echoes its lines with the prompt, so the menu is back once
    // its screen has replaced them.
    auto menuIsBack = [&] {
        std::string screen = session.capture();
        return screen.find("F2  Write") != std::string::npos &&
               screen.find(">signon") == std::string::npos;
    };
    session.sendKey("F2");
    ASSERT_TRUE(tmux::Session::waitUntil([&] { return fs::exists(menu / "made.txt"); }))
        << session.capture();
    ASSERT_TRUE(tmux::Session::waitUntil(menuIsBack)) << session.capture();
    EXPECT_EQ(readFile(menu / "NEXT.BAT"), "echo made >> made.txt\r\nsignon\r\n\x1a");
    session.sendKey("F2");
    ASSERT_TRUE(tmux::Session::waitUntil([&] {
        return readFile(menu / "made.txt") == "made\nmade\n";
    })) << readFile(menu / "made.txt");
    ASSERT_TRUE(tmux::Session::waitUntil(menuIsBack)) << session.capture();
    session.sendKey("F10");
    ASSERT_TRUE(s.ended()) << session.capture();
    EXPECT_EQ(readFile(s.dir / "status"), "0\n") << readFile(s.dir / "stderr");
}

// A function started by a click reads nothing of it: the click acts on its
// release, so all of it has been read. A function started by a key while
// the button is held does not read the release either: the hand-back
// finishes the press.
TEST_F(SignOn, AFunctionStartedWithTheMouseReadsNothingOfIt) {
    const std::string press = "\033[<0;12;7M", release = "\033[<0;12;7m";
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "F2 typed while the button is held" : "a click on F2's line");
        Scratch s;
        fs::path menu = s.dir / "menu";
        fs::create_directories(menu);
        {
            tmux::Session first(s.command("'" + menu.string() + "'"));
            ASSERT_TRUE(first.started()) << first.startError();
            tmux::passHelpPages(first);
            if (HasFatalFailure()) return;
            first.sendKey("F10");
            ASSERT_TRUE(s.ended()) << first.capture();
            fs::remove(s.dir / "status");
        }
        // Function 2 reads whatever the terminal holds for a second, raw.
        writeFile(menu / "read.sh",
                  "stty -icanon -echo min 0 time 10; dd bs=64 count=1 of=got.txt 2>/dev/null\n");
        std::string cnf = readFile(menu / "MENU.CNF");
        ASSERT_EQ(cnf.size(), 5504u);
        cnf.replace(5 * 128, 128, field("Read") + field("sh read.sh") + field("") + field(""));
        writeFile(menu / "MENU.CNF", cnf);

        tmux::Session session(s.command("'" + menu.string() + "'"));
        ASSERT_TRUE(session.started()) << session.startError();
        ASSERT_TRUE(session.waitForText("F2  Read")) << session.capture();
        if (byKey) {
            session.sendBytes(press);
            session.sendKey("F2");
            session.sendBytes(release);
        } else {
            session.sendBytes(press + release);
        }
        ASSERT_TRUE(s.ended()) << session.capture();
        EXPECT_TRUE(fs::exists(menu / "got.txt"));
        EXPECT_EQ(readFile(menu / "got.txt"), "");
    }
}

TEST_F(SignOn, AsALoginShellF10GivesAShellPrompt) {
    Scratch s;
    const fs::path menu = s.dir / "menu";
    tmux::Options options;
    options.env = {{"HOME", s.dir.string()}, {"TORVA_SHELL", "/bin/sh"}, {"ENV", ""}};
    // argv[0] beginning with "-", as login and sshd start a login shell.
    tmux::Session session("exec bash -c 'exec -a -torva-signon \"$0\" \"$@\"' '" + signOn + "' '" +
                              menu.string() + "'",
                          options);
    ASSERT_TRUE(session.started()) << session.startError();
    tmux::passHelpPages(session);
    if (HasFatalFailure()) return;
    session.sendKey("F10");
    // The batch's line, then a shell that answers.
    ASSERT_TRUE(session.waitForText(">ECHO OFF")) << session.capture();
    session.sendText("echo at-$((6*7))");
    session.sendKey("Enter");
    ASSERT_TRUE(session.waitForText("\nat-42")) << session.capture();
    EXPECT_EQ(session.display("#{pane_current_command}"), "sh") << session.capture();

    // From that prompt the menu comes back, and F10 there returns to it.
    session.sendText("'" + signOn + "' '" + menu.string() + "'; echo back-$?");
    session.sendKey("Enter");
    ASSERT_TRUE(session.waitForText("F10 DOS")) << session.capture();
    session.sendKey("F10");
    ASSERT_TRUE(session.waitForText("back-0")) << session.capture();
}

TEST_F(SignOn, MenuComesBackWhenThePhoneProgramEnds) {
    Scratch s;
    const fs::path menu = s.dir / "menu";
    fs::create_directories(menu);
    writeFile(menu / "DIALO.EXE",
              "#!/bin/sh\necho \"dialing $1\"\necho \"$1\" >> dialed.txt\nsleep 0.3\nexit 1\n");
    fs::permissions(menu / "DIALO.EXE", fs::perms::owner_all);
    tmux::Session session(s.command("'" + menu.string() + "'"));
    ASSERT_TRUE(session.started()) << session.startError();
    tmux::passHelpPages(session);
    if (HasFatalFailure()) return;
    session.sendKeys({"C-f", "a", "3"});  // Alt-F3: the phone program with feature 3
    ASSERT_TRUE(session.waitForText("dialing 3")) << session.capture();
    ASSERT_TRUE(tmux::Session::waitUntil([&] {
        const std::string screen = session.capture();
        return screen.find("F10 DOS") != std::string::npos &&
               screen.find("dialing") == std::string::npos;
    })) << session.capture();
    EXPECT_EQ(readFile(menu / "dialed.txt"), "3\n");
    EXPECT_FALSE(fs::exists(s.dir / "status")) << readFile(s.dir / "stderr");
    session.sendKey("F10");
    ASSERT_TRUE(s.ended()) << session.capture();
    EXPECT_EQ(readFile(s.dir / "status"), "0\n") << readFile(s.dir / "stderr");
}

// The site menu of $XDG_CONFIG_DIRS at a first start: a sound one is the
// user's menu; a broken one is not used, and the runner says why in one
// line once torva has ended.
TEST_F(SignOn, FirstStartTakesTheSiteMenuOrSaysWhyNot) {
    Scratch s;
    const fs::path site = s.dir / "xdg" / "torva";
    fs::create_directories(site);
    std::string records(5504, ' ');
    records.replace(0, 11, std::string("\x02\x00NNN\x01\x00\x01\x00CM", 11));
    records.replace(3 * 128 + 0, 10, "Site F1   ");
    records.replace(3 * 128 + 32, 9, "ECHO SITE");
    records.replace(21 * 128 + 0, 10, "DOS       ");
    records.replace(21 * 128 + 32, 8, "ECHO OFF");
    tmux::Options options;
    options.env = {{"XDG_CONFIG_HOME", s.dir.string()},
                   {"XDG_CONFIG_DIRS", (s.dir / "xdg").string()}};
    for (const bool broken : {true, false}) {
        SCOPED_TRACE(broken ? "a broken site menu" : "a sound one");
        fs::remove_all(s.dir / "torva");
        fs::remove(s.dir / "status");
        writeFile(site / "MENU.CNF", broken ? records.substr(0, 300) : records);
        tmux::Session session(s.command(""), options);
        ASSERT_TRUE(session.started()) << session.startError();
        tmux::passHelpPages(session);
        if (HasFatalFailure()) return;
        EXPECT_EQ(session.capture().find("Site F1") != std::string::npos, !broken)
            << session.capture();
        session.sendKey("F10");
        ASSERT_TRUE(s.ended()) << session.capture();
        EXPECT_EQ(readFile(s.dir / "status"), "0\n");
        EXPECT_EQ(readFile(s.dir / "torva" / "MENU.CNF").size(), 5504u);
        EXPECT_EQ(readFile(s.dir / "stderr"),
                  broken ? "torva-signon: " + (site / "MENU.CNF").string() +
                               ": not used (only 300 bytes: a MENU.CNF holds 43 records of 128 "
                               "bytes (5,504 bytes)); the built-in menu was taken\n"
                         : "");
    }
}

}  // namespace
