// pollKey and readKey: how each key is classified, and the block cursor.

#include "ui/keys.h"

#include "config/configuration.h"
#include "support/headless_machine.h"
#include "ui/clock.h"

namespace {

namespace keys = pc::keys;

class KeysTest : public support::HeadlessMachine {};

TEST_F(KeysTest, ReadKeyClassifiesEveryKindOfKey) {
    struct Case {
        const char* name;
        pc::BiosKey key;
        std::string keyText;
        int keyCode, fieldDone;
    };
    // Printable characters give code 0, except the double quote, which leaves no text at all.
    // Control characters and those above the tilde give their own value. Extended keys give two
    // characters, a zero and then the scan code, which is also the key code: F1 is zero and ';',
    // code 59. Their strings need an explicit length because the zero would otherwise end them.
    const Case cases[] = {
        {"letter", keys::character('a'), "a", 0, 0},
        {"blank", keys::character(' '), " ", 0, 0},
        {"closing brace", keys::character('}'), "}", 0, 0},
        {"tilde, last printable taken", keys::character('~'), "~", 0, 0},
        {"double quote is thrown away", keys::character('"'), "", 0, 0},
        {"Backspace", keys::backspace, "\b", 8, 0},
        {"Tab", keys::tab, "\t", 9, 0},
        {"Enter ends", keys::enter, "\r", 13, 1},
        {"Esc ends", keys::escape, "\x1B", 27, 1},
        {"DEL character", keys::character(0x7F), "\x7F", 127, 0},
        {"CP437 letter", keys::character(0x82), "\x82", 0x82, 0},
        {"F1", keys::f(1), std::string("\0;", 2), 59, 0},
        {"Ctrl-F10", keys::ctrlF(10), std::string("\0g", 2), 103, 0},
        {"Alt-C", keys::alt('c'), std::string("\0.", 2), 46, 0},
        {"Home", keys::home, std::string("\0G", 2), 71, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -1, so a match proves that readKey stored both values, even where the
        // result is 0.
        ui::keys.keyCode = -1;
        ui::keys.fieldDone = -1;
        host.key(c.key);
        ui::readKey();
        EXPECT_EQ(ui::keys.keyText, c.keyText);
        EXPECT_EQ(ui::keys.keyCode, c.keyCode);
        EXPECT_EQ(ui::keys.fieldDone, c.fieldDone);
    }
}

TEST_F(KeysTest, NoKeyClearsTheLastOne) {
    // The first readKey takes Esc and the second finds nothing, so a leftover fieldDone of 1 would
    // show.
    host.key(keys::escape).noKey();
    ui::readKey();
    ASSERT_EQ(ui::keys.fieldDone, 1);
    ui::readKey();
    EXPECT_EQ(ui::keys.keyText, "");
    EXPECT_EQ(ui::keys.keyCode, 0);
    EXPECT_EQ(ui::keys.fieldDone, 0);
}

TEST_F(KeysTest, PollKeyReadsWithoutClassifyingAndRunsTheClock) {
    host.setTime(10, 0, 0);
    // The 5 is a marker that pollKey must leave alone. The double quote that readKey drops stays
    // in keyText here.
    ui::keys.keyCode = 5;
    host.key(keys::character('"'));
    ui::pollKey();
    EXPECT_EQ(ui::keys.keyText, "\"");
    EXPECT_EQ(ui::keys.keyCode, 5);
    EXPECT_EQ(support::screenText(2, 8, 8), "10:00:00");
}

TEST_F(KeysTest, BlockCursorStandsOnTheSelection) {
    config::screenAttributes.cursorBottomLine = 7;
    ui::keys.keyCursorRow = 12;
    ui::keys.keyCursorColumn = 30;
    // The cursor is placed even when no key arrives.
    host.noKey();
    ui::readKey();
    support::CursorInfo c = support::cursor();
    EXPECT_EQ(c.row, 12);
    EXPECT_EQ(c.column, 30);
    EXPECT_EQ(c.startLine, 0);
    EXPECT_EQ(c.endLine, 7);
    EXPECT_FALSE(c.hidden);

    // A screen that wants no cursor turns it off; the cursor stays put.
    ui::keys.showKeyCursor = 0;
    // The row differs from the earlier 12, so a cursor that still followed the selection would be
    // noticed.
    ui::keys.keyCursorRow = 3;
    host.noKey();
    ui::readKey();
    EXPECT_EQ(support::cursor().row, 12);
}

TEST_F(KeysTest, ResetGivesTheStartState) {
    // Each field starts away from its reset value, so the checks cannot pass by chance.
    ui::keys.keyText = "x";
    ui::keys.showKeyCursor = 0;
    ui::keys.keyCode = 9;
    ui::resetKeys();
    EXPECT_EQ(ui::keys.keyText, "");
    EXPECT_EQ(ui::keys.showKeyCursor, 1);
    EXPECT_EQ(ui::keys.keyCode, 0);
}

}  // namespace
