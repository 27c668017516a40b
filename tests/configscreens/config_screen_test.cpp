// The configuration screen: its layout, the option letters, the title and
// phone label edits, the keys that open the other screens, and when
// MENU.CNF is written.

#include "configscreens/config_screen.h"

#include <gtest/gtest.h>

#include <clocale>

#include "config_screens_fixture.h"
#include "support/made_locale.h"
#include "ui/video.h"

namespace configscreens_test {
namespace {

using configscreens::configScreen;
using configscreens::runConfigScreen;
using support::attrAt;
using support::screenText;

// A mark in a place no screen of this area writes to: gone after a full redraw.
void markScreen() {
    // Six characters in row 2, columns 40 to 45. Each redraw wipes them, so a test has to write
    // the mark again before it checks the next key.
    ui::writeText("#MARK#", 2, 40, 7);
}
bool markShown() {
    return screenText(2, 40, 6) == "#MARK#";
}

class ConfigScreen : public ConfigScreens {};

TEST_F(ConfigScreen, EnteringAndLeavingAtOnceWritesNothing) {
    // Keys and checks are only queued here; they take effect inside run(), in the order of the
    // chain. This check stands before the first key and so sees the screen as it was first drawn.
    host.then([] { EXPECT_EQ(screenText(1, 22, 37), "GALLIVORNDESKMAT CONFIGURATION SCREEN"); })
        .key(ctrlEnd);
    EXPECT_TRUE(run(runConfigScreen));
    EXPECT_FALSE(menuCnfWritten());
    EXPECT_EQ(configScreen.configChanged, 0);
}

TEST_F(ConfigScreen, LayoutWithThePhoneProgram) {
    withPhoneProgram();
    config::configuration.ctrlMenuShown = "Y";
    // Functions 11 to 20 belong to the Ctrl menu, where 11 is shown as F1. The screen reads them
    // when it draws, so they have to be set before run().
    config::configuration.menuFunctions[11].label = "Eleven    ";
    host.then([this] {
        const auto& a = attrs();
        // 0xC9 is the upper left corner of a double-line box in code page 437.
        EXPECT_EQ(screenText(5, 4, 17).substr(0, 1), "\xC9");
        EXPECT_EQ(screenText(6, 5, 15), " F1  Help      ");
        EXPECT_EQ(screenText(15, 5, 15), " F10 DOS       ");
        EXPECT_EQ(screenText(6, 62, 15), " F1  Eleven    ");
        EXPECT_EQ(screenText(5, 69, 4), "Ctrl");
        EXPECT_EQ(screenText(16, 66, 9), " DISPLAY ");
        EXPECT_EQ(screenText(13, 40, 3), "Alt");
        EXPECT_EQ(screenText(12, 39, 5), "VOICE");
        // Phone key n is in row 13 + n, so F10 is in row 23; the label tests below find F2 in row
        // 15 by the same rule.
        EXPECT_EQ(screenText(23, 34, 15), " F10 FEATURES  ");
        // The default for the phone menu is N, shown as HIDDEN, while the Ctrl menu was set to Y
        // above and shows DISPLAY.
        EXPECT_EQ(screenText(24, 37, 10), "H: HIDDEN ");
        EXPECT_EQ(screenText(18, 6, 13), "D: PHONE LINE");
        EXPECT_EQ(screenText(19, 9, 4), "COM1");
        EXPECT_EQ(screenText(21, 6, 10), "E: MONITOR");
        EXPECT_EQ(screenText(22, 9, 6), "MONO  ");
        EXPECT_EQ(screenText(4, 25, 2), "A:");
        EXPECT_EQ(screenText(7, 25, 2), "B:");
        EXPECT_EQ(screenText(10, 25, 2), "C:");
        EXPECT_EQ(screenText(16, 64, 2), "I:");
        EXPECT_EQ(screenText(4, 28, 24), "      Kestrelbound, Inc.");
        EXPECT_EQ(screenText(25, 19, 38), "Press Letter or Function Key to change");
        EXPECT_EQ(screenText(25, 67, 13), "Ctrl End:EXit");
        EXPECT_EQ(screenText(25, 2, 11), std::string(11, ' '));  // no Alt C on mono
        EXPECT_EQ(attrAt(1, 22), a.noticeAttr);
        EXPECT_EQ(attrAt(4, 25), a.headingsAttr);
        EXPECT_EQ(attrAt(25, 67), a.headingsAttr);
        // The maker's notice stays in columns 60-78 of rows 1-3.
        for (int row = 1; row <= 3; ++row) {
            EXPECT_NE(screenText(row, 60, 19), std::string(19, ' ')) << row;
            EXPECT_EQ(screenText(row, 79, 2), "  ") << row;
        }
        EXPECT_TRUE(support::cursor().hidden);
    });
    host.key(ctrlEnd);
    EXPECT_TRUE(run(runConfigScreen));
}

TEST_F(ConfigScreen, WithoutThePhoneProgramItsPartsAreAbsent) {
    host.then([] {
        // These are the places where the layout test above finds the phone parts; here they must
        // be blank.
        EXPECT_EQ(screenText(12, 39, 5), "     ");
        EXPECT_EQ(screenText(13, 33, 17), std::string(17, ' '));
        EXPECT_EQ(screenText(18, 6, 13), std::string(13, ' '));
        EXPECT_EQ(screenText(19, 9, 4), "    ");
        EXPECT_EQ(screenText(24, 37, 10), std::string(10, ' '));
    });
    // Without the phone program D and H are unusable keys in either case: one beep for each of the
    // four, and neither setting moves.
    host.type("DdHh").then([this] {
        EXPECT_EQ(host.beeps(), 4);
        EXPECT_EQ(cfg().phoneComPort, 1);
        EXPECT_EQ(cfg().phoneMenuShown, "N");
        markScreen();
    });
    host.key(alt('T')).then([] {
        EXPECT_FALSE(markShown()) << "Alt-T only redraws";
        EXPECT_EQ(screenText(11, 28, 5), "     ") << "no long-distance prompt";
        markScreen();
    });
    // The beep count is still the 4 from the letters, so Alt-T and Alt-F3 are taken silently
    // although they open no entry field.
    host.key(altF(3)).then([this] {
        EXPECT_FALSE(markShown()) << "Alt-F3 only redraws";
        EXPECT_EQ(configScreen.configChanged, 0);
        EXPECT_EQ(host.beeps(), 4);
    });
    host.key(ctrlEnd);
    EXPECT_TRUE(run(runConfigScreen));
    EXPECT_FALSE(menuCnfWritten());
}

TEST_F(ConfigScreen, UnusableCharactersBeepAndChangeNothing) {
    host.type("Zz9fGj.!~ ").key(escape).key(enter).key(backspace).key(tab).then([this] {
        // Ten characters, the blank included, and the four keys Esc, Enter, Backspace and Tab make
        // 14 beeps.
        EXPECT_EQ(host.beeps(), 14);
        EXPECT_EQ(configScreen.configChanged, 0);
        markScreen();
    });
    host.key(up).then([] { EXPECT_FALSE(markShown()) << "an arrow key redraws"; });
    host.key(ctrlEnd);
    EXPECT_TRUE(run(runConfigScreen));
    EXPECT_FALSE(menuCnfWritten());
}

// Letters are told apart by their ASCII codes alone. A single-byte Turkish
// locale is where the host's case rules differ most: there "i" has the
// capital 0xDD and the dotless 0xFD has the capital "I".
TEST_F(ConfigScreen, OptionLettersIgnoreTheHostLocale) {
    support::MadeLocale turkish;
    // use() returns an empty string on success and otherwise the reason, which becomes the skip
    // message on a host where the locale cannot be had.
    if (std::string why = turkish.use("tr_TR", "ISO-8859-9"); !why.empty()) GTEST_SKIP() << why;
    struct Case {
        char typed;
        std::string ctrlMenuShown;  // afterwards; it starts at "N"
        int beeps;
    };
    // Folding case by this locale would turn i into 0xDD and miss the option, and would take 0xFD
    // for I. Both plain letters must toggle, and both high bytes must beep.
    const Case cases[] = {{'i', "Y", 0}, {'I', "Y", 0}, {'\xFD', "N", 1}, {'\xDD', "N", 1}};
    for (const auto& c : cases) {
        config::configuration.ctrlMenuShown = "N";
        // The beep counter runs on through the loop, so each case compares against its own
        // starting value.
        const int beepsBefore = host.beeps();
        // The cast keeps 0xFD as 253; a signed char would pass a negative code.
        host.key(character(static_cast<uint8_t>(c.typed))).key(ctrlEnd);
        EXPECT_TRUE(run(runConfigScreen));
        EXPECT_EQ(cfg().ctrlMenuShown, c.ctrlMenuShown) << int(uint8_t(c.typed));
        EXPECT_EQ(host.beeps() - beepsBefore, c.beeps) << int(uint8_t(c.typed));
    }
}

// The field holds no more than the title keeps: what is typed beyond 30
// characters beeps, and the title is what the field showed.
TEST_F(ConfigScreen, ATitleTakesThirtyCharactersAndBeepsBeyond) {
    // The cursor starts before the old text and typing inserts. 24 characters are there already,
    // so 30 - 24 = 6 of the 20 typed fit and the other 14 beep.
    const std::string typed = "0123456789ABCDEFGHIJ";  // before the 24 default characters
    const std::string stored = "012345      Kestrelbound, Inc.";
    host.key(character('a')).type(typed).then([this, stored] {
        EXPECT_EQ(support::cursor().row, 4);
        EXPECT_FALSE(support::cursor().hidden) << "the cursor stands in the field";
        EXPECT_EQ(screenText(4, 28, 30), stored);
        EXPECT_EQ(host.beeps(), 14);
    });
    host.key(enter).then([this, stored] {
        EXPECT_EQ(cfg().titleLines[1], stored);
        EXPECT_EQ(screenText(4, 28, 30), stored);
        EXPECT_EQ(attrAt(4, 28), attrs().primaryTitleAttr);
        // The cursor shows only while a field is open, so it must be hidden again after Enter.
        EXPECT_TRUE(support::cursor().hidden);
        EXPECT_EQ(configScreen.configChanged, 1);
    });
    host.key(ctrlEnd);
    EXPECT_TRUE(run(runConfigScreen));
    ASSERT_TRUE(menuCnfWritten());
    // The first title is the 32-byte field at offset 32 of the file; its 30 characters are padded
    // with two blanks.
    EXPECT_EQ(menuCnf().substr(32, 32), stored + "  ");
}

// Titles and labels as MENU.CNF pads them: the edit starts from the text
// without its padding, so End lands after the last character and what is
// typed there is kept; an unchanged padded text is no change.
TEST_F(ConfigScreen, EditsStartFromTheTextWithoutItsPadding) {
    withPhoneProgram();
    // A full 32-byte field as a load gives it. The trimmed text is 5 long, so End puts the cursor
    // at 28 + 5 = 33.
    config::configuration.titleLines[2] = "Short" + std::string(27, ' ');
    config::configuration.titleLines[3] = "Same" + std::string(28, ' ');
    config::configuration.phoneMenuLabels[4] = "abc       ";
    host.key(character('b')).key(end).noKey().then([] {
        EXPECT_EQ(support::cursor().column, 28 + 5);
    });
    host.type("XY").key(enter).then([this] { EXPECT_EQ(cfg().titleLines[2], "ShortXY"); });
    // Enter on an untouched field compares without the padding and leaves the stored string at its
    // full 32 characters; it is not shortened to Same.
    host.key(character('c')).key(end).key(enter).then([this] {
        EXPECT_EQ(cfg().titleLines[3], "Same" + std::string(28, ' '));
        EXPECT_EQ(configScreen.configChanged, 1) << "from the first edit";
    });
    // abc and eight more make eleven characters for a field of ten, so the k beeps and the label
    // ends at j.
    host.key(altF(4)).key(end).type("defghijk").key(enter).then([this] {
        EXPECT_EQ(cfg().phoneMenuLabels[4], "abcdefghij");
        EXPECT_EQ(host.beeps(), 1) << "the eleventh character";
    });
    host.key(ctrlEnd);
    EXPECT_TRUE(run(runConfigScreen));
}

TEST_F(ConfigScreen, TitleEditsThatAreDroppedCountAsNoChange) {
    // Esc after typing, and Enter on an unchanged text.
    host.key(character('B')).type("xyz").key(escape).then([this] {
        EXPECT_EQ(cfg().titleLines[2], "         Menu & Disk    ");
    });
    // Right moves the cursor but leaves the text alone, so Enter finds nothing to store and the
    // file is not written.
    host.key(character('c')).key(right).key(enter);
    host.key(ctrlEnd);
    EXPECT_TRUE(run(runConfigScreen));
    EXPECT_EQ(configScreen.configChanged, 0);
    EXPECT_FALSE(menuCnfWritten());
    EXPECT_EQ(host.beeps(), 0);
}

// Shorter labels are filled up with blanks to ten, unlike edited titles, which stay as typed in
// memory and are padded only in the file.
struct LabelCase {
    std::string typed;
    std::string stored;
};

TEST_F(ConfigScreen, PhoneMenuLabelsAreStoredAsTenCharacters) {
    withPhoneProgram();
    const LabelCase cases[] = {{"abc", "abc       "}, {"ABCDEFGHIJKLMN", "ABCDEFGHIJ"}};
    for (const auto& c : cases) {
        // The field starts on the old label of ten blanks, the cursor before it.
        host.key(altF(2)).type(c.typed).key(enter).then([this, c] {
            EXPECT_EQ(cfg().phoneMenuLabels[2], c.stored);
            EXPECT_EQ(screenText(15, 39, 10), c.stored);
            EXPECT_EQ(attrAt(15, 39), attrs().phoneMenuAttr);
            // The label fills columns 39 to 48, so a longer one would overwrite the border in
            // column 49.
            EXPECT_EQ(screenText(15, 49, 1), "\xBA") << "the box border stays";
            // Puts back the ten blanks from within the script, so that the next row starts from an
            // empty label and not from this one.
            config::configuration.phoneMenuLabels[2] = std::string(10, ' ');
        });
    }
    // Esc throws the typed label away, and the old ten blanks stay.
    host.key(altF(9)).type("dropped").key(escape).then(
        [this] { EXPECT_EQ(cfg().phoneMenuLabels[9], std::string(10, ' ')); });
    host.key(ctrlEnd);
    EXPECT_TRUE(run(runConfigScreen));
    EXPECT_TRUE(menuCnfWritten());
}

TEST_F(ConfigScreen, PressingEThreeTimesIsStillAChange) {
    // E steps from M to C, then B, then back to M. The screen, the mode and the cursor line follow
    // at each step, without leaving the screen.
    host.key(character('E')).then([this] {
        EXPECT_EQ(screenText(22, 9, 7), "COLOR  ");
        EXPECT_EQ(attrs().monitorMode, 0);
        EXPECT_EQ(attrs().cursorBottomLine, 7);
        EXPECT_EQ(screenText(25, 2, 11), "Alt C:Color");
    });
    host.key(character('e')).then([this] {
        EXPECT_EQ(screenText(22, 9, 7), "B & W  ");
        EXPECT_EQ(attrs().monitorMode, 2);
        EXPECT_EQ(screenText(25, 2, 11), std::string(11, ' '));
    });
    host.key(character('E')).then([this] {
        EXPECT_EQ(screenText(22, 9, 7), "MONO   ");
        EXPECT_EQ(attrs().monitorMode, 1);
        EXPECT_EQ(attrs().cursorBottomLine, 13);
    });
    host.key(ctrlEnd);
    EXPECT_TRUE(run(runConfigScreen));
    EXPECT_EQ(cfg().monitorType, "M");
    // The type is M again as at the start, yet the file is written: a key press counts as a
    // change, with no comparison against the first value.
    ASSERT_TRUE(menuCnfWritten());
    EXPECT_EQ(menuCnf().size(), 5504u);
    EXPECT_EQ(menuCnf()[10], 'M');
}

TEST_F(ConfigScreen, AltCOpensTheColourScreenOnlyOnAColourMonitor) {
    // The monitor is still M here, so Alt-C only redraws and wipes the mark.
    host.then(markScreen).key(alt('C')).then([] {
        EXPECT_FALSE(markShown());
        EXPECT_EQ(screenText(1, 22, 37), "GALLIVORNDESKMAT CONFIGURATION SCREEN");
    });
    // Two presses go from M over C to B, where Alt-C again stays on this screen. The next two go
    // over M to C, the one type that opens the colour screen.
    host.key(character('E')).key(character('E')).key(alt('C')).then([] {
        EXPECT_EQ(screenText(1, 22, 37), "GALLIVORNDESKMAT CONFIGURATION SCREEN")
            << "black and white: no colour screen";
    });
    host.key(character('E')).key(character('E')).then([] {
        EXPECT_EQ(screenText(25, 2, 11), "Alt C:Color");
    });
    host.key(alt('C')).then([] { EXPECT_EQ(screenText(1, 28, 21), "COLOR  CHOICE  SCREEN"); });
    // F10 closes only the colour screen; the configuration screen is drawn anew and goes on
    // reading keys until Ctrl-End.
    host.key(f(10)).then([] {
        EXPECT_EQ(screenText(1, 22, 37), "GALLIVORNDESKMAT CONFIGURATION SCREEN");
        EXPECT_EQ(screenText(25, 2, 11), "Alt C:Color");
    });
    host.key(ctrlEnd);
    EXPECT_TRUE(run(runConfigScreen));
}

TEST_F(ConfigScreen, OptionLettersWithThePhoneProgram) {
    withPhoneProgram();
    host.key(character('d')).then([this] {
        EXPECT_EQ(cfg().phoneComPort, 2);
        EXPECT_EQ(screenText(19, 9, 4), "COM2");
        EXPECT_EQ(attrAt(19, 9), attrs().instructionsAttr);
    });
    host.key(character('D')).then([] { EXPECT_EQ(screenText(19, 9, 4), "COM1"); });
    host.key(character('h')).then([this] {
        EXPECT_EQ(cfg().phoneMenuShown, "Y");
        EXPECT_EQ(screenText(24, 39, 9), " DISPLAY ");
    });
    host.key(character('i')).then([this] {
        EXPECT_EQ(cfg().ctrlMenuShown, "Y");
        EXPECT_EQ(screenText(16, 66, 9), " DISPLAY ");
        EXPECT_EQ(attrAt(16, 66), attrs().menusAttr);
    });
    host.key(character('I')).then([] { EXPECT_EQ(screenText(16, 66, 8), " HIDDEN "); });
    host.key(ctrlEnd);
    EXPECT_TRUE(run(runConfigScreen));
    EXPECT_EQ(host.beeps(), 0);
    // The phone menu setting alone differs from the start, and the file must hold it next to the
    // settings that were switched back.
    ASSERT_TRUE(menuCnfWritten());
    const std::string file = menuCnf();
    EXPECT_EQ(file[2], 'Y');  // phoneMenuShown
    EXPECT_EQ(file[3], 'N');  // ctrlMenuShown, toggled twice
    // The port is stored in two bytes, low byte first; this is the low one.
    EXPECT_EQ(file[7], 1);    // phoneComPort back to 1
}

TEST_F(ConfigScreen, FunctionKeysOpenTheDetailScreenAndComeBack) {
    host.key(f(3)).then([] { EXPECT_EQ(screenText(1, 20, 21), "MENU F3 DETAIL SCREEN"); });
    // F10 closes the detail screen here. On the configuration screen itself F10 is a menu function
    // like F3, so leaving takes Ctrl-End.
    host.key(f(10)).then(
        [] { EXPECT_EQ(screenText(1, 22, 37), "GALLIVORNDESKMAT CONFIGURATION SCREEN"); });
    // Ctrl-F2 opens the same kind of screen for the Ctrl menu, and the title names the key with
    // its Ctrl prefix.
    host.key(ctrlF(2)).then(
        [] { EXPECT_EQ(screenText(1, 20, 27), "MENU Ctrl  F2 DETAIL SCREEN"); });
    host.key(f(10)).key(ctrlEnd);
    EXPECT_TRUE(run(runConfigScreen));
    EXPECT_FALSE(menuCnfWritten()) << "only looking is no change";
}

}  // namespace
}  // namespace configscreens_test
