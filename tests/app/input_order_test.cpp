// Keys and clicks in the order they came, on the headless machine through
// the terminal's real decoder and the whole program: bursts of input as
// one read of the terminal gives them over a slow link, each with the
// screen or the question it must leave. A click acts on its release, over
// the place its press was on.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/menu_fixture.h"
#include "app/terminal_bursts.h"

namespace {

namespace fs = std::filesystem;
using apptest::click;
using apptest::press;
using apptest::release;
using apptest::TerminalBursts;
using apptest::wheelDown;
using support::screenText;

// Keys as an xterm sends them.
const std::string f3 = "\033OR", f7 = "\033[18~", f9 = "\033[20~", f10 = "\033[21~";
const std::string down = "\033[B", up = "\033[A", left = "\033[D";

// The disk manager's files: ALPHA.TXT on row 5, BETA.TXT on 6, GAMMA.TXT on 7.
constexpr int alpha = 5, beta = 6, gamma = 7, fileColumn = 30;

// Looks for the text anywhere in the row, so its column is not checked.
bool shows(int row, const std::string& text) {
    return screenText(row).find(text) != std::string::npos;
}

// The title is checked as well, because another screen could have its cursor at the same place.
// The cursor rests in column 26 while the clicks below go to column 30: a click counts for the
// entry, not for the cell.
bool cursorOnFile(int row) {
    support::CursorInfo c = support::cursor();
    return shows(1, "DISK MANAGEMENT SCREEN") && !c.hidden && c.row == row && c.column == 26;
}

// bursts only adds to the script, where one read() stands for one read of the terminal. expected
// is asked after runMenu() has returned, about the final screen and the directory.
struct BurstCase {
    const char* name;
    std::function<void(TerminalBursts&)> bursts;  // after the cursor is on ALPHA.TXT
    std::function<bool(const fs::path& dir)> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const BurstCase& c, std::ostream* os) {
    *os << c.name;
}

// Most end states are chosen so that a wrong order shows. In "Down, click, Down" the cursor goes
// from row 5 to 6, back to 5 by the click and to 6 again; with the click handled last it would end
// on 5, with the click handled first on 7.
const BurstCase burstCases[] = {
    {"click and F7 ask about the file clicked",
     [](TerminalBursts& t) { t.read(click(beta, fileColumn) + f7); },
     [](const fs::path&) { return shows(3, "Remove File BETA.TXT (Y/N)? Y"); }},
    {"Down, click, Down end below the file clicked",
     [](TerminalBursts& t) { t.read(down + click(alpha, fileColumn) + down); },
     [](const fs::path&) { return cursorOnFile(beta); }},
    {"wheel step before the key after it",
     [](TerminalBursts& t) { t.read(wheelDown(12, 40) + up); },
     [](const fs::path&) { return cursorOnFile(alpha); }},
    {"press alone does nothing", [](TerminalBursts& t) { t.read(press(beta, fileColumn)); },
     [](const fs::path&) { return cursorOnFile(alpha); }},
    {"key after a press acts, the press not",
     [](TerminalBursts& t) {
         // Down moves from row 5 to 6 and also cancels the press. Were the press still held, the
         // release over the same entry would count as a click and take the cursor to row 7.
         t.read(press(gamma, fileColumn) + down).pause().read(release(gamma, fileColumn));
     },
     [](const fs::path&) { return cursorOnFile(beta); }},
    {"press and release in reads apart click",
     [](TerminalBursts& t) {
         // The press has to be remembered across the pause, until a later read brings its release.
         t.read(press(beta, fileColumn)).pause(3).read(release(beta, fileColumn));
     },
     [](const fs::path&) { return cursorOnFile(beta); }},
    {"press dragged to another entry",
     [](TerminalBursts& t) { t.read(press(beta, fileColumn)).read(release(gamma, fileColumn)); },
     [](const fs::path&) { return cursorOnFile(alpha); }},
    {"press dragged to no place",
     [](TerminalBursts& t) { t.read(press(beta, fileColumn) + release(beta, 2)); },
     [](const fs::path&) { return cursorOnFile(alpha); }},
    {"double click split across reads",
     [](TerminalBursts& t) {
         // A single click would only move the cursor to BETA.TXT; the file list opens only if the
         // two clicks are still paired across the reads.
         t.read(click(beta, fileColumn)).pause().read(click(beta, fileColumn));
     },
     [](const fs::path&) { return shows(1, "FILE  LIST  SCREEN") && shows(4, "C:BETA.TXT"); }},
    {"double click in one read",
     [](TerminalBursts& t) { t.read(click(gamma, fileColumn) + click(gamma, fileColumn)); },
     [](const fs::path&) { return shows(1, "FILE  LIST  SCREEN") && shows(4, "C:GAMMA.TXT"); }},
    {"flood of reports then a key",
     [](TerminalBursts& t) {
         // 10,000 rounds of a wheel step and a click come before a single F10, all in one read.
         // The F10 must survive them: the main screen's "F9  Disk Mgr" appears only once it has
         // ended the disk manager.
         std::string flood;
         for (int i = 0; i < 10'000; ++i) flood += wheelDown(12, 40) + click(20, fileColumn);
         t.read(flood + f10);
         EXPECT_FALSE(t.keysLost());
     },
     [](const fs::path&) { return shows(14, "F9  Disk Mgr"); }},
    {"malformed report in the rename question",
     [](TerminalBursts& t) {
         // The report has a negative number where none can be. It must be swallowed whole, for any
         // part of it taken as typed text would end up in the new file name.
         t.read(f3).pause().read("\033[<-1;30;7M" + std::string("NEW.TXT\r"));
     },
     [](const fs::path& dir) {
         // Both names are checked, so a copy that left ALPHA.TXT in place would fail.
         return fs::exists(dir / "NEW.TXT") && !fs::exists(dir / "ALPHA.TXT");
     }},
};

class InputOrder : public apptest::MenuMachine, public ::testing::WithParamInterface<BurstCase> {
  protected:
    void SetUp() override {
        MenuMachine::SetUp();
        for (const char* name : {"ALPHA.TXT", "BETA.TXT", "GAMMA.TXT"})
            support::writeHostFile(dir / name, std::string(name) + "\r\n");
        fs::create_directories(dir / "SUB");
        // Nothing is changed, but with a configuration in place this is not a first start, whose
        // help pages would take the F9 as a key to turn the page.
        prepareMenu([](config::Configuration&) {});
    }
};

TEST_P(InputOrder, BurstsActInTheOrderTheyCame) {
    const BurstCase& c = GetParam();
    TerminalBursts terminal(host);
    terminal.read(f9).pause().read(left).pause();
    // ASSERT_TRUE leaves only this lambda, not the test, so the bursts are still played after a
    // failure here.
    host.then([] { ASSERT_TRUE(cursorOnFile(alpha)) << "on ALPHA.TXT to begin with"; });
    c.bursts(terminal);
    terminal.pause(2);
    // The result is not needed, as each case is judged by what it leaves behind.
    runMenu();
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += screenText(row) + "\n";
    EXPECT_TRUE(c.expected(dir)) << c.name << "\n" << screen;
    EXPECT_EQ(host.beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Bursts, InputOrder, ::testing::ValuesIn(burstCases),
                         [](const auto& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and wants each to be unique, so two cases must differ in more
                             // than spaces and punctuation. "press alone does nothing" becomes
                             // "pressalonedoesnothing". The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string name;
                             for (char ch : std::string(param.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

}  // namespace
