// Clicks on the screens of the whole program, on the headless machine: a
// table of the screen, the place clicked (or where the wheel turns) and
// what it must do, which is what the key of the place does. A click on no
// place, or while an answer is typed, does nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/menu_fixture.h"
#include "config/configuration.h"

namespace {

namespace fs = std::filesystem;
namespace keys = pc::keys;
using pc::MouseEvent;
using pc::headless::HeadlessHost;
using support::cursor;
using support::screenText;

using Script = std::function<void(HeadlessHost&)>;

// What the screen, the files and the configuration show once the script
// has run out.
struct Outcome {
    // Both members are references: an Outcome is built for the call of `expected`, after the run,
    // and must not outlive the test body that owns `before`.
    const fs::path& dir;
    const std::string& before;  // the screen just before the click

    bool shows(int row, const std::string& text) const {
        return screenText(row).find(text) != std::string::npos;
    }
    bool rowStarts(int row, const std::string& text) const {
        return screenText(row).starts_with(text);
    }
    // Reads just as many cells as the text is long, so its blanks count too: " HIDDEN " needs a
    // blank on either side.
    bool textAt(int row, int column, const std::string& text) const {
        return screenText(row, column, static_cast<int>(text.size())) == text;
    }
    // A hidden cursor fails the check even when it stands on the right cell.
    bool cursorAt(int row, int column) const {
        support::CursorInfo c = cursor();
        return !c.hidden && c.row == row && c.column == column;
    }
};

// One row of the table below. `reach` is played first, then one mouse event of `kind` at the cell,
// then `afterwards`; `expected` judges what is left after the run. Row and column count from 1, as
// on the screen.
struct ClickCase {
    const char* screen;
    const char* effect;
    Script reach;  // keys (and clicks) that open the screen
    MouseEvent::Kind kind;
    int row, column;
    std::function<bool(const Outcome&)> expected;
    // Needed where the click falls in the middle of an answer: it finishes the answer, so that the
    // result shows whether the click disturbed it. Cases that leave it out get an empty function,
    // which the test skips.
    Script afterwards = nullptr;
};

// GoogleTest finds this through the namespace of ClickCase; without it a failure would print the
// raw bytes of the struct.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.screen << ": " << c.effect;
}

// Stands for no preparation. The test calls `reach` without checking it, and an empty
// std::function would throw there.
void nothing(HeadlessHost&) {}

// The default menu and the files of drive C:: three files in the root, the
// first of 45 numbered lines, and SUB with one of its own.
class MouseClicks : public apptest::MenuMachine, public ::testing::WithParamInterface<ClickCase> {
  protected:
    void SetUp() override {
        MenuMachine::SetUp();
        std::string lines;
        for (int i = 1; i <= 45; ++i) lines += "line " + std::to_string(i) + "\r\n";
        support::writeHostFile(dir / "ALPHA.TXT", lines);
        support::writeHostFile(dir / "BETA.TXT", "beta\r\n");
        fs::create_directories(dir / "SUB");
        support::writeHostFile(dir / "SUB" / "INSIDE.TXT", "inside\r\n");
        prepareMenu([](config::Configuration& c) {
            // "Y" gives the main screen its Ctrl box to click, and the I: case a value to change
            // to "N".
            c.ctrlMenuShown = "Y";
            c.menuFunctions[12].commands[1] = "ECHO CTRL2";
        });
    }
};

constexpr auto press = MouseEvent::Kind::press;

// The disk manager with the cursor on ALPHA.TXT, the first file (row 5).
void onAlpha(HeadlessHost& h) {
    // F9 opens the disk manager with the cursor among the directories, at row 5, column 68; Left
    // takes it over to the files, at column 26.
    h.key(keys::f(9)).key(keys::left);
}

// For a double click, `reach` holds the first click and the test's own press is the second.
// advance(0, 51) puts 51 hundredths of a second between them, just past the half second within
// which they would count as one.
const ClickCase clickCases[] = {
    // The main screen: the items of the boxes are their keys.
    {"main", "F1 item shows the help", nothing, press, 6, 10,
     [](const Outcome& o) { return o.shows(2, "HELP Screen"); }},
    {"main", "F9 item opens the disk manager", nothing, press, 14, 19,
     [](const Outcome& o) { return o.shows(1, "DISK MANAGEMENT SCREEN"); }},
    {"main", "Ctrl-F2 item runs function 12", nothing, press, 7, 62,
     [](const Outcome& o) {
         return support::readHostFile(o.dir / "NEXT.BAT") == "ECHO CTRL2\r\n\x1a";
     }},
    {"main", "a box's border is no place", nothing, press, 5, 10,
     [](const Outcome& o) { return apptest::screenImage() == o.before; }},
    {"main", "a click on no place does nothing", nothing, press, 20, 40,
     [](const Outcome& o) {
         // The file is checked as well as the screen, since a function run by mistake would leave
         // a NEXT.BAT.
         return apptest::screenImage() == o.before && !fs::exists(o.dir / "NEXT.BAT");
     }},
    // A help page: a click anywhere is any key.
    {"help page", "a click anywhere turns the page", [](HeadlessHost& h) { h.key(keys::f(1)); },
     press, 25, 80, [](const Outcome& o) { return o.shows(2, "Page  2"); }},
    // The disk manager.
    {"disk manager", "a file: the cursor goes to it", [](HeadlessHost& h) { h.key(keys::f(9)); },
     press, 6, 40, [](const Outcome& o) { return o.cursorAt(6, 26); }},
    {"disk manager", "a directory: the cursor goes to it",
     [](HeadlessHost& h) { h.key(keys::f(9)).key(keys::left); }, press, 6, 75,
     [](const Outcome& o) { return o.cursorAt(6, 68); }},
    {"disk manager", "a row without an entry does nothing",
     [](HeadlessHost& h) { h.key(keys::f(9)); }, press, 12, 30,
     [](const Outcome& o) { return o.cursorAt(5, 68); }},
    {"disk manager", "a double click on a file lists it",
     [](HeadlessHost& h) { h.key(keys::f(9)).click(5, 30).noKey(); }, press, 5, 30,
     [](const Outcome& o) {
         return o.shows(1, "FILE  LIST  SCREEN") && o.shows(4, "C:ALPHA.TXT");
     }},
    {"disk manager", "a double click on a directory opens it",
     [](HeadlessHost& h) { h.key(keys::f(9)).click(6, 72).noKey(); }, press, 6, 72,
     [](const Outcome& o) { return o.shows(7, "Directory: SUB") && o.shows(5, "INSIDE.TXT"); }},
    {"disk manager", "a second click after half a second only selects",
     [](HeadlessHost& h) { h.key(keys::f(9)).click(5, 30).noKey().advance(0, 51); }, press, 5, 30,
     [](const Outcome& o) { return o.shows(1, "DISK MANAGEMENT") && o.cursorAt(5, 26); }},
    {"disk manager", "a second click on another entry only selects",
     [](HeadlessHost& h) { h.key(keys::f(9)).click(5, 30).noKey(); }, press, 6, 30,
     [](const Outcome& o) { return o.shows(1, "DISK MANAGEMENT") && o.cursorAt(6, 26); }},
    {"disk manager", "an entry a rescan removed does nothing",
     [](HeadlessHost& h) { h.key(keys::f(9)).click(6, 72).noKey().click(6, 72).noKey(); }, press, 7,
     30, [](const Outcome& o) { return o.shows(7, "Directory: SUB") && o.cursorAt(5, 26); }},
    {"disk manager", "F6:Sort asks for the field", [](HeadlessHost& h) { h.key(keys::f(9)); },
     press, 25, 39, [](const Outcome& o) { return o.shows(3, "Select Field"); }},
    {"disk manager", "F10:EXit returns to the main menu",
     [](HeadlessHost& h) { h.key(keys::f(9)); }, press, 25, 80,
     [](const Outcome& o) { return o.shows(14, "F9  Disk Mgr"); }},
    {"disk manager", "the gap between two entries of the key bar is no place",
     [](HeadlessHost& h) { h.key(keys::f(9)); }, press, 25, 9,
     [](const Outcome& o) { return o.shows(1, "DISK MANAGEMENT") && o.cursorAt(5, 68); }},
    {"disk manager", "the wheel down is Down", onAlpha, MouseEvent::Kind::wheelDown, 12, 40,
     [](const Outcome& o) { return o.cursorAt(6, 26); }},
    {"disk manager", "the wheel up is Up",
     [](HeadlessHost& h) {
         // Two steps down from row 5 lead to row 7, so one step up must end on row 6. The wheel
         // turns over cell 1, 1, far from the entries: its place does not matter.
         onAlpha(h);
         h.key(keys::down).key(keys::down);
     },
     MouseEvent::Kind::wheelUp, 1, 1, [](const Outcome& o) { return o.cursorAt(6, 26); }},
    {"disk manager", "a click during the delete question is ignored",
     [](HeadlessHost& h) {
         // The question about ALPHA.TXT is open when this click on the key bar and the test's
         // press on BETA.TXT arrive; Enter answers it afterwards.
         onAlpha(h);
         h.key(keys::f(7)).click(25, 75);
     },
     press, 6, 30,
     [](const Outcome& o) {
         // With ALPHA.TXT gone and BETA.TXT kept, the press on row 6 did not change which file is
         // deleted. BETA.TXT has then moved up to row 5.
         return !fs::exists(o.dir / "ALPHA.TXT") && fs::exists(o.dir / "BETA.TXT") &&
                o.shows(1, "DISK MANAGEMENT") && o.shows(5, "BETA.TXT");
     },
     [](HeadlessHost& h) { h.key(keys::enter); }},
    // The viewer.
    {"viewer", "F2:List shows the next page",
     [](HeadlessHost& h) {
         onAlpha(h);
         h.key(keys::f(2));
     },
     press, 25, 2, [](const Outcome& o) { return o.rowStarts(5, "line 21 "); }},
    {"viewer", "the wheel down shows the next page",
     [](HeadlessHost& h) {
         onAlpha(h);
         h.key(keys::f(2));
     },
     MouseEvent::Kind::wheelDown, 12, 40,
     [](const Outcome& o) { return o.rowStarts(5, "line 21 "); }},
    {"viewer", "the wheel up does nothing",
     [](HeadlessHost& h) {
         onAlpha(h);
         h.key(keys::f(2));
     },
     MouseEvent::Kind::wheelUp, 12, 40, [](const Outcome& o) { return o.rowStarts(5, "line 1 "); }},
    {"viewer", "F10:EXit returns to the disk manager",
     [](HeadlessHost& h) {
         // The way back must also keep the place: the cursor is on ALPHA.TXT again, not among the
         // directories where F9 first puts it.
         onAlpha(h);
         h.key(keys::f(2));
     },
     press, 25, 74,
     [](const Outcome& o) { return o.shows(1, "DISK MANAGEMENT") && o.cursorAt(5, 26); }},
    {"viewer", "a file's line is no place",
     [](HeadlessHost& h) {
         onAlpha(h);
         h.key(keys::f(2));
     },
     press, 5, 3, [](const Outcome& o) { return o.rowStarts(5, "line 1 "); }},
    // The configuration screens.
    {"configuration", "I: shows the Ctrl box no more",
     [](HeadlessHost& h) { h.key(keys::ctrlHome); }, press, 16, 64,
     [](const Outcome& o) {
         // Screen and record are both checked, so a redraw without the change, or a change that is
         // not drawn, fails.
         return o.textAt(16, 66, " HIDDEN ") && config::configuration.ctrlMenuShown == "N";
     }},
    {"configuration", "the F1 item opens its detail screen",
     [](HeadlessHost& h) { h.key(keys::ctrlHome); }, press, 6, 12,
     [](const Outcome& o) { return o.shows(1, "MENU F1 DETAIL SCREEN"); }},
    {"configuration", "Ctrl End:EXit returns to the main menu",
     [](HeadlessHost& h) { h.key(keys::ctrlHome); }, press, 25, 70,
     [](const Outcome& o) { return o.shows(14, "F9  Disk Mgr"); }},
    {"configuration", "a click while a title is typed is ignored",
     [](HeadlessHost& h) { h.key(keys::ctrlHome).type("a"); }, press, 16, 64,
     [](const Outcome& o) {
         // The "a" has opened the title for typing before the click, and Q with Enter ends it. The
         // Q in the title shows that the answer went on; "Y" and DISPLAY show that I: was not
         // carried out.
         return config::configuration.titleLines[1] == "Q      Kestrelbound, Inc." &&
                config::configuration.ctrlMenuShown == "Y" && o.textAt(16, 66, " DISPLAY ");
     },
     [](HeadlessHost& h) { h.type("Q").key(keys::enter); }},
    {"detail screen", "a line: the selection goes to it",
     [](HeadlessHost& h) { h.key(keys::ctrlHome).key(keys::f(1)); }, press, 8, 30,
     [](const Outcome& o) { return o.cursorAt(8, 4); }},
    {"detail screen", "a double click on a line edits it",
     [](HeadlessHost& h) { h.key(keys::ctrlHome).key(keys::f(1)).click(6, 12).noKey(); }, press, 6,
     12, [](const Outcome& o) { return o.cursorAt(3, 50) && o.textAt(3, 48, "@H "); }},
    {"detail screen", "a click during the row-3 question is ignored",
     [](HeadlessHost& h) { h.key(keys::ctrlHome).key(keys::f(1)).key(keys::f(2)).click(25, 10); },
     press, 9, 30,
     [](const Outcome& o) {
         const auto& f = config::configuration.menuFunctions[1];
         return f.label == "HelpX     " && f.commands[4].empty() && f.commands[1] == "@H" &&
                o.shows(1, "MENU F1 DETAIL SCREEN");
     },
     [](HeadlessHost& h) { h.type("X").key(keys::enter); }},
};

// Everything up to runMenu only queues the script; the program plays it during the run. A case is
// thus set out in full before the first screen is drawn.
TEST_P(MouseClicks, DoWhatTheKeyOfThePlaceDoes) {
    const ClickCase& c = GetParam();
    std::string before;
    c.reach(host);
    // The picture is taken during the run, after `reach` and before the mouse event. The callback
    // holds `before` by reference, so the string must live until runMenu returns.
    host.noKey().then([&] { before = apptest::screenImage(); });
    // Mouse events count cells from 0 and the table from 1: row 6, column 10 is sent as 5, 9.
    host.mouse({c.kind, MouseEvent::leftButton, c.row - 1, c.column - 1});
    if (c.kind == press)
        host.mouse({MouseEvent::Kind::release, MouseEvent::leftButton, c.row - 1, c.column - 1});
    if (c.afterwards) c.afterwards(host);
    host.noKey(2);
    // The result is not checked, because it differs by case: true when the program ends by itself,
    // as after Ctrl-F2, and false when the script runs out first.
    runMenu();
    EXPECT_TRUE(c.expected(Outcome{dir, before})) << c.screen << ": " << c.effect << "\n"
                                                  << [] {
                                                         // Runs only when the check fails, and adds all 25
                                                         // rows to the message.
                                                         std::string all;
                                                         for (int row = 1; row <= 25; ++row)
                                                             all += screenText(row) + "\n";
                                                         return all;
                                                     }();
    // A click that is ignored must be ignored silently, too.
    EXPECT_EQ(host.beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, MouseClicks, ::testing::ValuesIn(clickCases),
                         [](const auto& param) {
                             std::string name;
                             // GoogleTest takes only letters, digits and underscores in a name,
                             // and no name twice. "main" and "F1 item shows the help" give
                             // "mainF1itemshowsthehelp", so two cases must differ in more than
                             // blanks and punctuation.
                             for (const char* part : {param.param.screen, " ", param.param.effect})
                                 for (char ch : std::string(part))
                                     if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

}  // namespace
