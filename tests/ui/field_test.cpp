// The one-line field editor, one step per key.

#include "ui/field.h"

#include "config/configuration.h"
#include "support/headless_machine.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace {

namespace keys = pc::keys;
using support::screenText;
using ui::field;

class FieldTest : public support::HeadlessMachine {
  protected:
    void SetUp() override {
        HeadlessMachine::SetUp();
        // The cursor's expected end line comes from this 13, and 0x1E tells cells drawn by the
        // editor from the 0x07 background.
        config::screenAttributes.cursorBottomLine = 13;
        config::screenAttributes.instructionsAttr = 0x1E;
    }
    // The calling protocol: text, geometry, cursor at the start.
    void open(const std::string& text, int row, int first, int last) {
        // Positions in the text count from 1, and so does scrollStart, the first character shown.
        // While they agree with the columns, cursorColumn equals fieldFirstColumn + cursorPosition
        // - scrollStart; a test that moves the cursor by hand has to keep that true.
        field.fieldText = text;
        field.fieldLength = static_cast<int>(text.size());
        field.fieldRow = row;
        field.fieldFirstColumn = first;
        field.fieldLastColumn = last;
        field.cursorColumn = first;
        field.cursorPosition = 1;
        field.scrollStart = 1;
    }
    // One editing step per key.
    void press(std::initializer_list<pc::BiosKey> keys) {
        for (pc::BiosKey k : keys) {
            // The key is queued just before the call that takes it, so state can be checked
            // between any two keys.
            host.key(k);
            ui::editField();
        }
    }
    void typeText(const std::string& text) {
        // Going through uint8_t keeps bytes above 0x7F from turning negative where char is signed.
        for (char c : text) press({keys::character(static_cast<uint8_t>(c))});
    }
    // A step without a key still draws the field and places the cursor, so tests use it to see the
    // initial picture.
    void idleStep() {
        host.noKey();
        ui::editField();
    }
};

// The text takes columns 11 to 13 and the blank column 14. From 15 on the dots and their 0x07
// remain, although the field reaches to 20.
TEST_F(FieldTest, FirstStepDrawsTheFieldWithTheEditingCursor) {
    ui::writeText(std::string(30, '.'), 5, 1, 0x07);
    open("abc", 5, 11, 20);
    idleStep();
    EXPECT_EQ(screenText(5, 10, 12), ".abc .......") << "only text and one blank are drawn";
    EXPECT_EQ(support::attrAt(5, 11), 0x1E);
    EXPECT_EQ(support::attrAt(5, 15), 0x07);
    support::CursorInfo c = support::cursor();
    EXPECT_EQ(c.row, 5);
    EXPECT_EQ(c.column, 11);
    EXPECT_EQ(c.startLine, 10);
    EXPECT_EQ(c.endLine, 13);
    EXPECT_FALSE(c.hidden);
}

// End puts the cursor one past the 15 characters, at position 16. Ten columns then have to start
// at character 7, since 16 - 7 = 9 places the cursor in column 20, on the blank after O.
TEST_F(FieldTest, EndAndHomeInAFieldNarrowerThanItsText) {
    open("ABCDEFGHIJKLMNO", 5, 11, 20);
    press({keys::end});
    EXPECT_EQ(screenText(5, 11, 10), "GHIJKLMNO ");
    EXPECT_EQ(field.cursorPosition, 16);
    EXPECT_EQ(field.scrollStart, 7);
    EXPECT_EQ(support::cursor().column, 20);

    press({keys::home});
    EXPECT_EQ(screenText(5, 11, 10), "ABCDEFGHIJ");
    EXPECT_EQ(field.cursorPosition, 1);
    EXPECT_EQ(field.scrollStart, 1);
    EXPECT_EQ(support::cursor().column, 11);
}

// Nine steps left from position 16 reach position 7 in column 11 without scrolling. The tenth has
// no column left, so position and scrollStart both drop to 6 while the cursor column stays.
TEST_F(FieldTest, LeftPastTheFirstColumnScrollsBack) {
    open("ABCDEFGHIJKLMNO", 5, 11, 20);
    press({keys::end});
    for (int i = 0; i < 9; ++i) press({keys::left});
    EXPECT_EQ(field.cursorColumn, 11);
    EXPECT_EQ(field.scrollStart, 7);
    press({keys::left});
    EXPECT_EQ(field.cursorPosition, 6);
    EXPECT_EQ(field.scrollStart, 6);
    EXPECT_EQ(field.cursorColumn, 11);
    EXPECT_EQ(screenText(5, 11, 10), "FGHIJKLMNO");
}

// Five columns hold four characters plus the cursor's blank. The fifth character therefore scrolls
// by one, and after seven characters the view starts at the fourth, showing "defg ". The width
// limits what is seen, not the length of the text.
TEST_F(FieldTest, TypingIntoAFullFieldScrollsOneColumnPerCharacter) {
    open("", 8, 11, 15);
    typeText("abcd");
    EXPECT_EQ(screenText(8, 11, 5), "abcd ");
    EXPECT_EQ(field.cursorColumn, 15);
    typeText("e");
    EXPECT_EQ(screenText(8, 11, 5), "bcde ");
    typeText("fg");
    EXPECT_EQ(screenText(8, 11, 5), "defg ");
    EXPECT_EQ(field.fieldText, "abcdefg") << "the text grows beyond the field";
    EXPECT_EQ(field.fieldLength, 7);
    EXPECT_EQ(field.cursorColumn, 15);
    EXPECT_EQ(support::cursor().column, 15);
}

// Each case starts at position 1 and gives the text and cursor position after its keys. For
// example, Right twice in "abc" reaches position 3, and Backspace then removes b and leaves
// position 2.
TEST_F(FieldTest, EditingKeys) {
    struct Case {
        const char* name;
        std::string start;
        std::vector<pc::BiosKey> keys;
        std::string text;
        int position;
    };
    const auto bs = keys::backspace, del = keys::del, right = keys::right, left = keys::left;
    const Case cases[] = {
        {"Backspace at position 1", "abc", {bs}, "abc", 1},
        {"Del past the end", "abc", {keys::end, del}, "abc", 4},
        {"Right stops one past the end", "abc", {keys::end, right, right}, "abc", 4},
        {"Left stops at position 1", "abc", {left}, "abc", 1},
        {"Backspace deletes before the cursor", "abc", {right, right, bs}, "ac", 2},
        {"Backspace at the end", "abc", {keys::end, bs}, "ab", 3},
        {"Del deletes under the cursor", "abc", {right, del}, "ac", 2},
        {"insert before the cursor", "ac", {right, keys::character('b')}, "abc", 3},
        {"Ins changes nothing, still inserting",
         "ab",
         {keys::insert, keys::character('x')},
         "xab",
         2},
        {"double quote refused", "ab", {keys::character('"')}, "ab", 1},
        {"tilde taken, as aliases hold it", "ab", {keys::character('~')}, "~ab", 2},
        {"other control keys ignored", "ab", {keys::tab, keys::character(0x7F)}, "ab", 1},
        {"cursor keys not edited on",
         "ab",
         {keys::up, keys::down, keys::pageUp, keys::f(1)},
         "ab",
         1},
        {"empty text: Del and Backspace", "", {del, bs, right}, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.start, 10, 21, 60);
        for (pc::BiosKey k : c.keys) press({k});
        EXPECT_EQ(field.fieldText, c.text);
        EXPECT_EQ(field.fieldLength, static_cast<int>(c.text.size()));
        EXPECT_EQ(field.cursorPosition, c.position);
        // Forty columns are wider than any text here, so nothing scrolls and the column follows
        // directly from the position.
        EXPECT_EQ(field.cursorColumn, 21 + c.position - 1);
        // None of these keys may end the edit, not even the refused or ignored ones.
        EXPECT_EQ(ui::keys.fieldDone, 0);
    }
}

// Before Backspace, "abc" and its blank cover columns 11 to 14. Afterwards "ab" and the blank end
// at 13, so column 14 has to be erased as well, while the dots from 15 stay.
TEST_F(FieldTest, DeletionErasesTheFreedCellOnly) {
    ui::writeText(std::string(40, '.'), 6, 1, 0x07);
    open("abc", 6, 11, 30);
    idleStep();
    press({keys::end, keys::backspace});
    EXPECT_EQ(screenText(6, 11, 6), "ab  ..")
        << "text, the blank, the freed cell; the rest untouched";
}

// Both keys set fieldDone and leave the edited text in place, so keyCode, 13 or 27, is what lets a
// caller tell them apart.
TEST_F(FieldTest, EnterAndEscEndTheEditAndKeepTheText) {
    for (pc::BiosKey k : {keys::enter, keys::escape}) {
        open("kept", 3, 21, 40);
        typeText("!");
        press({k});
        EXPECT_EQ(ui::keys.fieldDone, 1);
        EXPECT_EQ(ui::keys.keyCode, k == keys::enter ? 13 : 27);
        EXPECT_EQ(field.fieldText, "!kept") << "what Esc means is the caller's business";
    }
    open("unchanged", 3, 21, 40);
    press({keys::enter});
    EXPECT_EQ(field.fieldText, "unchanged");
    EXPECT_EQ(ui::keys.keyCode, 13);
}

TEST_F(FieldTest, FieldOpenedWithATypedCharacter) {
    // The field already holds its first character, so the cursor is moved behind it, in position
    // and column alike. Typing 7 then lands after the 5 and brings the cursor to column 32, the
    // last one, with no scrolling needed.
    open("5", 4, 30, 32);
    field.cursorPosition = 2;
    field.cursorColumn = 31;
    typeText("7");
    EXPECT_EQ(field.fieldText, "57");
    EXPECT_EQ(screenText(4, 30, 3), "57 ");
    EXPECT_EQ(support::cursor().column, 32);
}

TEST_F(FieldTest, NoBlockCursorWhileEditing) {
    // A selection cursor placed elsewhere, at row 20, would show up in the checks if the editor
    // let it win over its own.
    ui::keys.keyCursorRow = 20;
    ui::keys.keyCursorColumn = 5;
    open("x", 7, 40, 50);
    idleStep();
    EXPECT_EQ(support::cursor().row, 7);
    EXPECT_EQ(support::cursor().startLine, 10) << "the editing shape, not the block";
    EXPECT_EQ(ui::keys.showKeyCursor, 1) << "the selection cursor is back for the next screen";
}

TEST_F(FieldTest, LengthFollowsTheText) {
    // A caller that forgot the length still edits the whole text.
    open("abcdef", 9, 1, 20);
    // End reaches position 7, one past six characters, only if the length is taken from the text
    // again and not from this 0.
    field.fieldLength = 0;
    press({keys::end});
    EXPECT_EQ(field.cursorPosition, 7);
    EXPECT_EQ(field.fieldLength, 6);
}

}  // namespace
