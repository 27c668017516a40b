// The terminal layer under every terminal type it meets (serial consoles
// and old clients report vt100 or vt102; the Linux console, xterm, tmux,
// GNU screen, rxvt) and under a UTF-8 locale and C: what the first screen
// sends, read on a pseudo-terminal, and the keys each type's description
// lists, through the decoder.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "pc/machine/key_codes.h"
#include "pc/machine/registers.h"
#include "pc/pc.h"
#include "pc/terminal/decoded_input.h"
#include "pc/terminal/key_decoder.h"
#include "pc/terminal/terminal.h"
#include "pc/terminal/terminfo_entry.h"
#include "pc/terminal/terminfo_keys.h"

// Last: term.h's capability macros (tab, lines ...) clash with ordinary names.
#include <curses.h>
#include <term.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
namespace keys = pc::keys;

// The cells the program below shows: box pieces single and double, a
// picture, an accented letter, and a cell of bright white on blue.
const std::string boxPieces = "\xDA\xC4\xBF\xB3\xC0\xD9\xC9\xCD\xBB";
const std::string boxesInUtf8 = "┌─┐│└┘╔═╗";
const std::string pictures = "\x01\x82";

void put(int row, int column, const std::string& bytes, uint8_t attribute) {
    pc::Machine& m = pc::machine();
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto offset =
            static_cast<uint16_t>(((row - 1) * 80 + (column - 1 + static_cast<int>(i))) * 2);
        m.pokeByte(m.videoSegment(), offset, static_cast<uint8_t>(bytes[i]));
        m.pokeByte(m.videoSegment(), static_cast<uint16_t>(offset + 1), attribute);
    }
}

int showCellsUntilAKey() {
    put(1, 1, "FIRST", 0x07);
    put(3, 1, boxPieces, 0x07);
    put(3, 10, pictures, 0x07);
    put(5, 1, "BLUE", 0x1F);
    put(7, 1, "LAST", 0x07);
    pc::CpuRegisters r;
    r.ax = 0x0000;
    pc::machine().interrupt(0x16, r);
    return 0;
}

// Everything the program sends on a pseudo-terminal of 80 x 25 under `term`
// and `locale`, from its start to its end after a key.
struct Sent {
    std::string bytes;
    int status = -1;
};

Sent runOn(const std::string& term, const std::string& locale) {
    Sent run;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) return run;
    if (pid == 0) {
        setenv("TERM", term.c_str(), 1);
        setenv("LC_ALL", locale.c_str(), 1);
        unsetenv("NO_COLOR");
        unsetenv("TORVA_TRACE");
        unsetenv("NCURSES_NO_PADDING");
        _exit(pc::terminal::runOnTerminal("types", pc::booted(showCellsUntilAKey)));
    }
    char buffer[4096];
    auto readUntilQuiet = [&](Clock::duration quiet, Clock::duration longest) {
        Clock::time_point until = Clock::now() + longest;
        for (;;) {
            pollfd p{master, POLLIN, 0};
            int wait = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(quiet).count());
            if (poll(&p, 1, wait) <= 0 || Clock::now() > until) return;
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) return;
            run.bytes.append(buffer, static_cast<size_t>(n));
        }
    };
    // The whole first screen, then a key ends the program.
    readUntilQuiet(300ms, 10s);
    [[maybe_unused]] ssize_t sent = write(master, "q", 1);
    readUntilQuiet(2s, 10s);
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

std::string withoutPadding(std::string bytes) {
    std::erase(bytes, '\0');
    return bytes;
}

bool knownHere(const std::string& term) {
    int error = 0;
    TERMINAL* before = cur_term;
    if (setupterm(term.c_str(), 1, &error) != OK) return false;
    del_curterm(set_curterm(before));
    return true;
}

// What the first screen of each type sends: the alternate screen taken
// (empty: the entry has none), the line-drawing set entered and the box
// pieces in it (empty: the entry has no usable set, so + - | instead), and
// whether the cells have colours.
struct TerminalType {
    const char* term;
    std::string alternateScreen, endAlternateScreen;
    std::string lineDrawing;
    bool colours;
};

const TerminalType terminalTypes[] = {
    {"vt100", "", "", "\x0e", false},
    {"vt102", "", "", "\x0e", false},
    {"vt220", "", "", "\033(0", false},
    // Its alternate set is CP437's own bytes, which a terminal in the
    // locale's character set would misread.
    {"ansi", "", "", "", true},
    {"linux", "", "", "\x0e", true},
    {"xterm-mono", "\0337\033[?47h", "\033[?47l\0338", "\x0e", false},
    {"xterm-256color", "\033[?1049h", "\033[?1049l", "\033(0", true},
    {"tmux-256color", "\033[?1049h", "\033[?1049l", "\x0e", true},
    {"screen-256color", "\033[?1049h", "\033[?1049l", "\x0e", true},
    {"rxvt-unicode-256color", "\033[?1049h", "\033[?1049l", "\033(0", true},
};

void PrintTo(const TerminalType& t, std::ostream* os) {
    *os << t.term;
}

std::string nameOf(const std::string& term) {
    std::string name = term;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

class FirstScreen : public ::testing::TestWithParam<TerminalType> {
  protected:
    void SetUp() override {
        if (!knownHere(GetParam().term))
            GTEST_SKIP() << "no terminfo entry for " << GetParam().term;
    }
};

TEST_P(FirstScreen, UnderCIsAsciiWithLineDrawingFromTheTerminalsOwnSet) {
    const TerminalType& t = GetParam();
    Sent run = runOn(t.term, "C");
    ASSERT_EQ(run.status, 0) << run.bytes;
    const std::string bytes = withoutPadding(run.bytes);
    ASSERT_NE(bytes.find("LAST"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("$<"), std::string::npos) << "padding printed as text";
    for (unsigned char c : bytes) ASSERT_LT(c, 0x80) << "a byte C cannot show";
    if (t.lineDrawing.empty()) {
        EXPECT_NE(bytes.find("+-+|+++-+"), std::string::npos) << bytes;
    } else {
        EXPECT_NE(bytes.find(t.lineDrawing + "lqkxmjlqk"), std::string::npos) << bytes;
    }
    // The picture and the letter as their nearest ASCII.
    EXPECT_NE(bytes.find("oe"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("\xe2"), std::string::npos);
}

TEST_P(FirstScreen, UnderUtf8IsUnicodeOnTheAlternateScreen) {
    const TerminalType& t = GetParam();
    Sent run = runOn(t.term, "C.UTF-8");
    ASSERT_EQ(run.status, 0) << run.bytes;
    const std::string bytes = withoutPadding(run.bytes);
    EXPECT_EQ(bytes.find("$<"), std::string::npos) << "padding printed as text";
    EXPECT_NE(bytes.find(boxesInUtf8 + "☺é"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("lqk"), std::string::npos) << bytes;
    size_t first = bytes.find("FIRST"), last = bytes.find("LAST");
    ASSERT_NE(last, std::string::npos) << bytes;
    if (t.alternateScreen.empty()) {
        EXPECT_EQ(bytes.find("\033[?1049"), std::string::npos) << bytes;
        EXPECT_EQ(bytes.find("\033[?47"), std::string::npos) << bytes;
    } else {
        // Taken before anything is drawn, given back at the end.
        EXPECT_LT(bytes.find(t.alternateScreen), first) << bytes;
        EXPECT_GT(bytes.rfind(t.endAlternateScreen), last) << bytes;
    }
    // Bright white on blue: blue is terminal colour 4.
    size_t blue = bytes.find("BLUE");
    ASSERT_NE(blue, std::string::npos);
    std::string before = bytes.substr(first, blue - first);
    bool blueGround = before.find("\033[44m") != std::string::npos ||
                      before.find("\033[48;5;4m") != std::string::npos;
    EXPECT_EQ(blueGround, t.colours) << before;
}

INSTANTIATE_TEST_SUITE_P(Terminals, FirstScreen, ::testing::ValuesIn(terminalTypes),
                         [](const auto& test) { return nameOf(test.param.term); });

// A locale this system does not know is C: ASCII, no harm done.
TEST(UnknownLocale, CountsAsC) {
    if (!knownHere("xterm-256color")) GTEST_SKIP() << "no terminfo entry for xterm-256color";
    Sent run = runOn("xterm-256color", "xx_YY.NO-SUCH-CODESET");
    ASSERT_EQ(run.status, 0) << run.bytes;
    ASSERT_NE(run.bytes.find("LAST"), std::string::npos) << run.bytes;
    for (unsigned char c : run.bytes) ASSERT_LT(c, 0x80);
    EXPECT_NE(run.bytes.find("\033(0lqkxmjlqk"), std::string::npos) << run.bytes;
}

// The keys a type's description lists, each through the decoder built as
// the terminal host builds it, as the BIOS keys they stand for.
const std::map<std::string, pc::BiosKey> describedKeys = {
    {"kf1", keys::f(1)},   {"kf2", keys::f(2)},     {"kf3", keys::f(3)},     {"kf4", keys::f(4)},
    {"kf5", keys::f(5)},   {"kf6", keys::f(6)},     {"kf7", keys::f(7)},     {"kf8", keys::f(8)},
    {"kf9", keys::f(9)},   {"kf10", keys::f(10)},   {"khome", keys::home},   {"kend", keys::end},
    {"kcuu1", keys::up},   {"kcud1", keys::down},   {"kcub1", keys::left},   {"kcuf1", keys::right},
    {"kpp", keys::pageUp}, {"knp", keys::pageDown}, {"kich1", keys::insert}, {"kdch1", keys::del},
};

class DescribedKeys : public ::testing::TestWithParam<TerminalType> {};

TEST_P(DescribedKeys, ArriveAsTheirBiosCodes) {
    const char* term = GetParam().term;
    int error = 0;
    TERMINAL* before = cur_term;
    if (setupterm(term, 1, &error) != OK) GTEST_SKIP() << "no terminfo entry for " << term;
    std::map<std::string, std::string> sent;
    for (const auto& [name, key] : describedKeys) {
        const char* s = tigetstr(name.c_str());
        if (s != nullptr && s != reinterpret_cast<const char*>(-1)) sent[name] = s;
    }
    del_curterm(set_curterm(before));
    ASSERT_TRUE(sent.count("kcuu1")) << term;

    pc::terminal::KeyDecoder decoder(pc::terminal::familyOfTerminal(term));
    decoder.addTerminalKeys(terminal_test::terminfoKeysOf(term));
    std::chrono::milliseconds at{0};
    for (const auto& [name, bytes] : sent) {
        decoder.feed(bytes, at);
        at += 1000ms;
        decoder.expire(at);
        std::vector<pc::BiosKey> got = terminal_test::keysTaken(decoder);
        EXPECT_EQ(got, std::vector<pc::BiosKey>{describedKeys.at(name)}) << term << " " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, DescribedKeys, ::testing::ValuesIn(terminalTypes),
                         [](const auto& test) { return nameOf(test.param.term); });

}  // namespace
