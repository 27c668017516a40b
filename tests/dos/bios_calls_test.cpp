// The toolkit's door to the BIOS: keys as texts, the cursor, the screen
// clear and console output in the current text colour.

#include "dos/bios_calls.h"

#include "support/headless_machine.h"

namespace {

namespace keys = pc::keys;
using support::attrAt;
using support::cursor;
using support::screenText;

// Calls the toolkit's BIOS functions on a headless machine and checks what they leave behind:
// characters and attributes on the screen, the cursor, and the host's count of beeps. Rows and
// columns count from 1. A text colour stays in force for later clears and writes until it is
// changed or reset.
class BiosCallsTest : public support::HeadlessMachine {};

TEST_F(BiosCallsTest, KeysAsTexts) {
    struct Case {
        std::optional<pc::BiosKey> key;
        std::string text;
    };
    // F10 and Ctrl-Home give a zero byte and a scan code, "D" being 0x44 for F10. The explicit
    // length 2 is needed because a string made from the bare literal would end at the zero.
    const Case cases[] = {
        {std::nullopt, ""},
        {keys::character('q'), "q"},
        {keys::f(10), std::string("\0D", 2)},
        {keys::ctrlHome, std::string("\0w", 2)},
        {keys::enter, "\r"},
    };
    // Matches the empty first case: the poll returns without a key, and its text is empty.
    host.noKey();
    for (const Case& c : cases)
        if (c.key) host.key(*c.key);
    for (const Case& c : cases) {
        std::optional<pc::BiosKey> key = dos::pollBiosKey();
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(dos::keyText(key), c.text);
    }
}

TEST_F(BiosCallsTest, CursorPositionAndShape) {
    dos::setCursorPosition(22, 1);
    dos::setCursorShape(12, 13);
    support::CursorInfo c = cursor();
    EXPECT_EQ(c.row, 22);
    EXPECT_EQ(c.column, 1);
    EXPECT_EQ(c.startLine, 12);
    EXPECT_EQ(c.endLine, 13);
    EXPECT_FALSE(c.hidden);
    dos::hideCursor();
    EXPECT_TRUE(cursor().hidden);
    EXPECT_EQ(cursor().row, 22) << "hiding does not move it";
    // Setting a shape also brings a hidden cursor back.
    dos::setCursorShape(0, 7);
    EXPECT_FALSE(cursor().hidden);
}

TEST_F(BiosCallsTest, TextColorAttributes) {
    struct Case {
        int foreground, background, attribute;
    };
    // The background goes in the high four bits, and a foreground from 16 up adds 0x80 to its low
    // four: 31 on 4 is 0x0F + 0x40 + 0x80 = 0xCF.
    for (Case c : {Case{7, 0, 0x07}, Case{14, 1, 0x1E}, Case{0, 7, 0x70}, Case{16, 7, 0xF0},
                   Case{31, 4, 0xCF}}) {
        dos::setTextColor(c.foreground, c.background);
        EXPECT_EQ(dos::textAttribute(), c.attribute) << c.foreground << "/" << c.background;
    }
    dos::resetConsole();
    EXPECT_EQ(dos::textAttribute(), 0x07);
}

TEST_F(BiosCallsTest, ClearScreenUsesTheCurrentColourAndHomesTheCursor) {
    // 80 x 25 cells of one character and one attribute byte make 4,000; with both overwritten, the
    // clear has to set both.
    pc::machine().writeBytes(pc::machine().videoSegment(), 0, std::string(4000, 'x'));
    dos::setCursorPosition(20, 40);
    dos::setTextColor(15, 1);
    dos::clearScreen();
    for (int row : {1, 13, 25}) EXPECT_EQ(screenText(row), std::string(80, ' ')) << row;
    EXPECT_EQ(attrAt(1, 1), 0x1F);
    EXPECT_EQ(attrAt(25, 80), 0x1F);
    EXPECT_EQ(cursor().row, 1);
    EXPECT_EQ(cursor().column, 1);
}

TEST_F(BiosCallsTest, ConsoleWriteAdvancesTheCursorInTheCurrentColour) {
    dos::setCursorPosition(3, 70);
    dos::setTextColor(16, 7);
    dos::consoleWrite("Sorting");
    EXPECT_EQ(screenText(3, 70, 7), "Sorting");
    EXPECT_EQ(attrAt(3, 70), 0xF0);
    EXPECT_EQ(attrAt(3, 76), 0xF0);
    EXPECT_EQ(cursor().column, 77);

    // Each colour entry keeps its own attribute; a line end moves down.
    dos::setCursorPosition(5, 1);
    dos::setTextColor(1, 0);
    dos::consoleWrite(" 1 Blue");
    dos::setTextColor(2, 0);
    dos::consoleWrite(" 2\r\n");
    // " 1 Blue" fills columns 1 to 7, so the "2" stands in column 9.
    EXPECT_EQ(attrAt(5, 2), 0x01);
    EXPECT_EQ(attrAt(5, 9), 0x02);
    EXPECT_EQ(cursor().row, 6);
    EXPECT_EQ(cursor().column, 1);
}

TEST_F(BiosCallsTest, BeepSoundsOnce) {
    dos::beep();
    EXPECT_EQ(host.beeps(), 1);
}

}  // namespace
