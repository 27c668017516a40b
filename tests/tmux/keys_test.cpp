// The terminal layer on a real terminal: key_echo runs in tmux, keys go in
// with send-keys and must arrive as their BIOS codes; glyphs, colours, the
// end of the run, signals and a too-small window are read back from tmux.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tmux/scratch_files.h"
#include "tmux/tmux_session.h"

namespace {

namespace fs = std::filesystem;

const std::string keyEcho = std::string(TORVA_BIN_DIR) + "/key_echo";
const std::string jobControl = std::string(TORVA_BIN_DIR) + "/job_control";

using tmux::readFile;

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// A scratch directory for what the shell around key_echo writes down.
struct Scratch : tmux::ScratchDir {
    Scratch() : ScratchDir("torva-keys") {}
    std::string file(const std::string& name) const { return (dir / name).string(); }
};

// key_echo inside sh: the terminal's line settings are written to a file
// before it starts, and afterwards its status and the settings again, and
// the shell sleeps, so the screen stays as key_echo left it. `launcher`
// goes before key_echo on its command line.
std::string wrapped(const Scratch& scratch, const std::string& prefix = "",
                    const std::string& launcher = "") {
    return prefix + "stty -a >'" + scratch.file("stty.before") + "'; " + launcher + "'" + keyEcho +
           "' 2>'" + scratch.file("stderr") + "'; echo $? >'" + scratch.file("status.tmp") +
           "'; stty -a >'" + scratch.file("stty") + "'; mv '" + scratch.file("status.tmp") + "' '" +
           scratch.file("status") + "'; exec sleep 600";
}

// The line settings of the window's terminal as they are now, read from outside.
std::string settingsOf(const tmux::Session& session) {
    return tmux::runProgram({"stty", "-a", "-F", session.display("#{pane_tty}")}).output;
}

pid_t pidOf(const Scratch& scratch) {
    std::string text;
    tmux::Session::waitUntil([&] { return !(text = readFile(scratch.file("pid"))).empty(); });
    return text.empty() ? -1 : std::stoi(text);
}

tmux::Options terminal(const std::string& term) {
    tmux::Options o;
    o.term = term;
    return o;
}

tmux::Options withEnv(const std::string& name, const std::string& value) {
    tmux::Options o;
    o.env[name] = value;
    return o;
}

bool ended(const Scratch& scratch) {
    return tmux::Session::waitUntil([&] { return fs::exists(scratch.file("status")); });
}

class KeyEcho : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tmux::available()) GTEST_SKIP() << "tmux is not installed";
    }
};

class KeysPerTerminal : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (!tmux::available()) GTEST_SKIP() << "tmux is not installed";
    }
};

struct SentKey {
    std::vector<std::string> tmuxKeys;  // send-keys arguments
    const char* code;                   // the BIOS key word, scan code then ASCII
    bool literal = false;               // send as text (-l)
};

const SentKey sentKeys[] = {
    {{"F1"}, "3B00"},
    {{"F5"}, "3F00"},
    {{"F10"}, "4400"},
    {{"S-F1"}, "5400"},
    {{"S-F10"}, "5D00"},
    {{"C-F1"}, "5E00"},
    {{"C-F10"}, "6700"},
    {{"M-F1"}, "6800"},
    {{"M-F9"}, "7000"},
    {{"Home"}, "4700"},
    {{"End"}, "4F00"},
    {{"C-Home"}, "7700"},
    {{"C-End"}, "7500"},
    {{"Up"}, "4800"},
    {{"Down"}, "5000"},
    {{"Left"}, "4B00"},
    {{"Right"}, "4D00"},
    {{"PPage"}, "4900"},
    {{"NPage"}, "5100"},
    {{"IC"}, "5200"},
    {{"DC"}, "5300"},
    {{"Enter"}, "1C0D"},
    {{"BSpace"}, "0E08"},
    {{"Tab"}, "0F09"},
    {{"Escape"}, "011B"},
    {{"M-c"}, "2E00"},
    {{"M-t"}, "1400"},
    {{"M-1"}, "3B00"},
    {{"M-0"}, "4400"},
    {{"a"}, "1E61"},
    {{"Z"}, "2C5A"},
    {{"C-f", "7"}, "4100"},
    {{"C-f", "c", "2"}, "5F00"},
    {{"C-f", "a", "3"}, "6A00"},
    {{"é"}, "0082", true},
    {{"─"}, "00C4", true},
};

TEST_P(KeysPerTerminal, EveryKeyArrivesAsItsBiosCode) {
    tmux::Session session("'" + keyEcho + "'; exec sleep 600", terminal(GetParam()));
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(session.waitForText("count 0000 last ----")) << session.capture();
    int count = 0;
    for (const SentKey& k : sentKeys) {
        if (k.literal)
            session.sendText(k.tmuxKeys[0]);
        else
            session.sendKeys(k.tmuxKeys);
        ++count;
        char expected[40];
        std::snprintf(expected, sizeof expected, "count %04d last %s", count, k.code);
        ASSERT_TRUE(session.waitForText(expected))
            << GetParam() << ": " << testing::PrintToString(k.tmuxKeys) << " expected " << k.code
            << ", screen row 10: " << session.row(10);
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeysPerTerminal,
                         ::testing::Values("tmux-256color", "screen-256color", "xterm-256color"),
                         [](const auto& test) {
                             std::string name = test.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

TEST_F(KeyEcho, RawConsoleSequencesFallbacksAndGarbage) {
    tmux::Session session("'" + keyEcho + "'; exec sleep 600");
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(session.waitForText("count 0000"));
    struct Raw {
        std::string bytes;
        const char* shown;
    };
    const Raw sent[] = {
        {"\033[[A", "count 0001 last 3B00"},   // Linux console F1
        {"\033[25~", "count 0002 last 5600"},  // Linux console Shift-F3
        {"\x06"
         "c5",
         "count 0003 last 6200"},  // the Ctrl-F prefix: Ctrl-F5
        // Noise: a mouse report, invalid UTF-8, an endless parameter list; then Enter.
        {"\033[<0;3;4M\xff\xc3\033[" + std::string(300, '1') + "~\r", "count 0004 last 1C0D"},
    };
    for (const Raw& r : sent) {
        session.sendBytes(r.bytes);
        ASSERT_TRUE(session.waitForText(r.shown)) << r.shown << ": " << session.row(10);
    }
}

TEST_F(KeyEcho, ShowsGlyphsAndPcColours) {
    tmux::Session session("'" + keyEcho + "'; exec sleep 600");
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(session.waitForText("count 0000"));
    // Box pieces, pictures (an Esc byte shows as its arrow), shades, CP437 letters.
    EXPECT_EQ(session.row(3), "╔═╗║╚╝─│┌┐└┘|☺☻♥←⌂░▒▓█|éü");
    std::string colours = session.lines(true).at(4);
    EXPECT_NE(colours.find("97m\033[44mBLUE"), std::string::npos) << colours;  // 1F
    EXPECT_NE(colours.find("93m\033[41mRED"), std::string::npos) << colours;   // 4E
    EXPECT_NE(colours.find("33mBROWN"), std::string::npos) << colours;         // 06 dark yellow
    EXPECT_NE(colours.find("36mCYAN"), std::string::npos) << colours;          // 03
    EXPECT_NE(colours.find("91mBRIGHT"), std::string::npos) << colours;        // 0C
    EXPECT_NE(colours.find("34mUNDER"), std::string::npos) << colours;         // 01 is blue
}

TEST_F(KeyEcho, MonochromeUnderNoColor) {
    tmux::Session session("'" + keyEcho + "'; exec sleep 600", withEnv("NO_COLOR", "1"));
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(session.waitForText("count 0000"));
    std::string plain = session.row(5);
    EXPECT_EQ(plain.find("HIDDEN"), std::string::npos) << plain;  // 00 is invisible
    std::string styled = session.lines(true).at(4);
    EXPECT_EQ(styled.find("44m"), std::string::npos) << styled;  // no colours at all
    EXPECT_NE(styled.find("\033[4mUNDER"), std::string::npos) << styled;
    EXPECT_NE(styled.find("\033[7mREVERSE"), std::string::npos) << styled;
    EXPECT_NE(styled.find("\033[1mINTENSE"), std::string::npos) << styled;
}

TEST_F(KeyEcho, NormalEndGivesTheShellItsScreenBack) {
    Scratch scratch;
    tmux::Session session(wrapped(scratch, "echo SHELL TEXT BEFORE; "));
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(session.waitForText("count 0000"));
    EXPECT_EQ(session.display("#{alternate_on}"), "1");
    EXPECT_EQ(session.capture().find("SHELL TEXT BEFORE"), std::string::npos);
    session.sendKey("C-q");
    ASSERT_TRUE(ended(scratch));
    EXPECT_EQ(trimmed(readFile(scratch.file("status"))), "0");
    // The shell's screen as it was, its cursor below its line, visible.
    EXPECT_EQ(trimmed(session.capture()), "SHELL TEXT BEFORE");
    EXPECT_EQ(session.display("#{cursor_x},#{cursor_y},#{cursor_flag},#{alternate_on}"), "0,1,1,0");
    std::string stty = readFile(scratch.file("stty"));
    EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
    EXPECT_EQ(stty.find("-echo "), std::string::npos) << stty;
    EXPECT_EQ(stty.find("-isig"), std::string::npos) << stty;
}

TEST_F(KeyEcho, FailureRestoresTheTerminalAndNamesTheCause) {
    Scratch scratch;
    tmux::Session session(wrapped(scratch));
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(session.waitForText("count 0000"));
    session.sendKey("C-x");  // hide the cursor first
    ASSERT_TRUE(tmux::Session::waitUntil([&] { return session.display("#{cursor_flag}") == "0"; }));
    session.sendKey("C-e");
    ASSERT_TRUE(ended(scratch));
    EXPECT_EQ(trimmed(readFile(scratch.file("status"))), "1");
    EXPECT_EQ(readFile(scratch.file("stderr")), "key_echo: stopped on request\n");
    EXPECT_EQ(session.display("#{cursor_flag}"), "1");
    EXPECT_NE(readFile(scratch.file("stty")).find(" icanon"), std::string::npos);
}

class KeyEchoSignal : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        if (!tmux::available()) GTEST_SKIP() << "tmux is not installed";
    }
};

// Asked to end, or crashed: the terminal is as it was before the start,
// and the process ends by the signal (a crash's status and core stay true).
TEST_P(KeyEchoSignal, RestoresTheTerminalAndEndsByTheSignal) {
    Scratch scratch;
    tmux::Options options = withEnv("KEY_ECHO_PID_FILE", scratch.file("pid"));
    // The sanitizers' own report of a crash would take the place of the signal's end.
    options.env["ASAN_OPTIONS"] = "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0";
    tmux::Session session(wrapped(scratch), options);
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(session.waitForText("count 0000"));
    EXPECT_EQ(session.display("#{mouse_standard_flag}"), "1") << "the mouse reported";
    session.sendKey("C-x");
    ASSERT_TRUE(tmux::Session::waitUntil([&] { return session.display("#{cursor_flag}") == "0"; }));
    pid_t pid = pidOf(scratch);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, GetParam()), 0);
    ASSERT_TRUE(ended(scratch));
    EXPECT_EQ(trimmed(readFile(scratch.file("status"))), std::to_string(128 + GetParam()));
    EXPECT_EQ(session.display("#{cursor_flag} #{mouse_standard_flag} #{mouse_sgr_flag}"), "1 0 0");
    EXPECT_EQ(readFile(scratch.file("stty")), readFile(scratch.file("stty.before")));
    // The shell's screen is back.
    EXPECT_EQ(session.display("#{alternate_on}"), "0");
    EXPECT_EQ(session.capture().find("count 0001"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, KeyEchoSignal,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGSEGV, SIGABRT, SIGUSR1,
                                           SIGALRM),
                         [](const auto& test) {
                             std::string name = sigabbrev_np(test.param);
                             return "SIG" + name;
                         });

// Stopped (kill -TSTP, as Ctrl-Z from a shell does), the terminal is as it
// was before the start, the mouse no longer reported; continued, it is raw
// again, the mouse reported, and the whole screen is drawn anew, whatever
// was written over it meanwhile.
TEST_F(KeyEcho, StopHandsTheTerminalBackAndContinueTakesItAgain) {
    Scratch scratch;
    tmux::Session session(wrapped(scratch, "", "'" + jobControl + "' "),
                          withEnv("KEY_ECHO_PID_FILE", scratch.file("pid")));
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(session.waitForText("count 0000"));
    session.sendKey("a");
    ASSERT_TRUE(session.waitForText("count 0001 last 1E61"));
    const std::string before = readFile(scratch.file("stty.before"));
    ASSERT_FALSE(before.empty());
    ASSERT_NE(settingsOf(session), before) << "raw while it runs";
    pid_t pid = pidOf(scratch);
    ASSERT_GT(pid, 0);

    EXPECT_EQ(session.display("#{alternate_on} #{mouse_standard_flag} #{mouse_sgr_flag}"), "1 1 1");
    ASSERT_EQ(kill(pid, SIGTSTP), 0);
    EXPECT_TRUE(tmux::Session::waitUntil([&] { return settingsOf(session) == before; }))
        << settingsOf(session);
    EXPECT_EQ(
        session.display("#{cursor_flag} #{alternate_on} #{mouse_standard_flag} #{mouse_sgr_flag}"),
        "1 0 0 0");
    {
        std::ofstream tty(session.display("#{pane_tty}"));
        tty << "\033[H\033[2JWRITTEN OVER" << std::flush;
    }
    ASSERT_TRUE(session.waitForText("WRITTEN OVER"));

    ASSERT_EQ(kill(pid, SIGCONT), 0);
    EXPECT_TRUE(session.waitUntil([&] {
        std::string screen = session.capture();
        return screen.find("count 0001 last 1E61") != std::string::npos &&
               screen.find("WRITTEN OVER") == std::string::npos;
    })) << session.capture();
    EXPECT_EQ(session.display("#{alternate_on}"), "1");
    EXPECT_EQ(session.row(3), "╔═╗║╚╝─│┌┐└┘|☺☻♥←⌂░▒▓█|éü");
    EXPECT_EQ(session.display("#{mouse_standard_flag} #{mouse_sgr_flag}"), "1 1");
    // Raw again: Ctrl-C is a key, not a signal.
    session.sendKey("C-c");
    ASSERT_TRUE(session.waitForText("count 0002 last 2E03")) << session.capture();
    session.sendKey("C-q");
    ASSERT_TRUE(ended(scratch));
    EXPECT_EQ(trimmed(readFile(scratch.file("status"))), "0");
    EXPECT_EQ(readFile(scratch.file("stty")), before);
}

TEST_F(KeyEcho, TooSmallWindowShowsANoticeUntilItIsLargeEnough) {
    tmux::Session session("'" + keyEcho + "'; exec sleep 600");
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(session.waitForText("count 0000"));
    session.sendKey("a");
    ASSERT_TRUE(session.waitForText("count 0001 last 1E61"));
    session.resize(60, 20);
    ASSERT_TRUE(session.waitForText("key_echo: needs a terminal of 80 x 25; this one is 60 x 20"))
        << session.capture();
    EXPECT_EQ(session.capture().find("count"), std::string::npos);
    // Typed blind: not taken. Once the notice follows the next size, the key
    // has been read and dropped.
    session.sendKey("b");
    session.resize(70, 22);
    ASSERT_TRUE(session.waitForText("this one is 70 x 22")) << session.capture();
    session.resize(80, 25);
    ASSERT_TRUE(session.waitUntil([&] {
        std::string screen = session.capture();
        return screen.find("count 0001 last 1E61") != std::string::npos &&
               screen.find("╔═╗║╚╝") != std::string::npos &&
               screen.find("this one is") == std::string::npos;
    })) << session.capture();
    session.sendKey("c");
    EXPECT_TRUE(session.waitForText("count 0002 last 2E63")) << session.capture();
}

TEST_F(KeyEcho, ChildProgramGetsTheTerminalInNormalModeAndHandsItBack) {
    Scratch scratch;
    tmux::Session session("'" + keyEcho + "'; exec sleep 600",
                          withEnv("KEY_ECHO_CHILD_FILE", scratch.file("child")));
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(session.waitForText("count 0000"));
    session.sendKey("C-r");
    ASSERT_TRUE(session.waitForText("count 0001 last 1312"));
    std::string stty = readFile(scratch.file("child"));
    EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
    EXPECT_EQ(stty.find("-echo "), std::string::npos) << stty;
    // Raw again afterwards: Ctrl-C is a key, not a signal.
    session.sendKey("C-c");
    ASSERT_TRUE(session.waitForText("count 0002 last 2E03")) << session.capture();
    EXPECT_EQ(session.row(3), "╔═╗║╚╝─│┌┐└┘|☺☻♥←⌂░▒▓█|éü");
}

TEST_F(KeyEcho, UnknownTerminalTypeGivesOneLineAndStatusOne) {
    Scratch scratch;
    tmux::Session session(wrapped(scratch, "export TERM=no-such-terminal; "));
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(ended(scratch));
    EXPECT_EQ(trimmed(readFile(scratch.file("status"))), "1");
    EXPECT_EQ(readFile(scratch.file("stderr")),
              "key_echo: terminal type \"no-such-terminal\" is not known here\n");
}

// A terminal type that holds control bytes (a title string, here) reaches
// the message with them escaped, never raw.
TEST_F(KeyEcho, ControlBytesInTheTerminalTypeAreEscaped) {
    Scratch scratch;
    tmux::Session session(wrapped(scratch, "export TERM=\"$(printf 'x\\033]2;owned\\007')\"; "));
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_TRUE(ended(scratch));
    EXPECT_EQ(trimmed(readFile(scratch.file("status"))), "1");
    EXPECT_EQ(readFile(scratch.file("stderr")),
              "key_echo: terminal type \"x\\x1B]2;owned\\x07\" is not known here\n");
}

TEST(KeyEchoWithoutTerminal, NotATtyGivesOneLineAndStatusOne) {
    tmux::Result r = tmux::runProgram({keyEcho}, true, {{"TERM", "xterm-256color"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, "key_echo: standard input and output must be a terminal\n");
}

}  // namespace
