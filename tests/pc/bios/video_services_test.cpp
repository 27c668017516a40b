// INT 10h on the headless machine: the cursor in the BIOS data area and the
// character services on the active screen.

#include <gtest/gtest.h>

#include <functional>

#include "support/pc_fixture.h"

namespace {

using support::attrAt;
using support::charAt;
using support::cursor;
using support::screenText;

// Calls INT 10h with prepared registers and checks what it leaves in video memory, the BIOS cursor
// words and the returned registers. The helpers count rows and columns from 1, while the interrupt
// and memory offsets count from 0. Screen and cursor persist between calls within a test, so later
// expectations often build on earlier steps.
class VideoServicesTest : public support::PcFixture {
  protected:
    pc::CpuRegisters video(uint8_t function, pc::CpuRegisters r = {}) {
        // AH is set on a copy, so callers fill in the other registers and can use their own set
        // again for another call.
        r.setAh(function);
        pc::machine().interrupt(0x10, r);
        return r;
    }
    void moveCursor(int row, int column) {  // 1-based
        pc::CpuRegisters r;
        r.setDh(static_cast<uint8_t>(row - 1));
        r.setDl(static_cast<uint8_t>(column - 1));
        video(0x02, r);
    }
    void teletype(const std::string& text, uint8_t attribute) {
        // One interrupt per character; the BIOS keeps the cursor between them, so the text runs on
        // from wherever it stands.
        for (char c : text) {
            pc::CpuRegisters r;
            r.setAl(static_cast<uint8_t>(c));
            r.setBl(attribute);
            video(0x0E, r);
        }
    }
    void fillRow(int row, char c) {
        // A cell is two bytes, character then attribute, so a row takes 160 and row 3 starts at
        // offset 320. Writing memory directly leaves the cursor alone.
        pc::machine().writeBytes(pc::machine().videoSegment(),
                                 static_cast<uint16_t>((row - 1) * 160), [c] {
                                     std::string cells;
                                     // The braces matter: with parentheses this would be `c`
                                     // copies of the attribute byte.
                                     for (int i = 0; i < 80; ++i) cells += std::string{c, '\x07'};
                                     return cells;
                                 }());
    }
};

TEST_F(VideoServicesTest, CursorPositionAndShapeLiveInTheBiosDataArea) {
    moveCursor(25, 80);
    pc::CpuRegisters shape;
    shape.setCh(0x20 | 6);  // bit 5: hidden
    shape.setCl(7);
    video(0x01, shape);

    // The row is in the high byte and the column in the low one: 0x18 = 24 and 0x4F = 79, counted
    // from zero.
    EXPECT_EQ(pc::machine().peekWord(0x40, 0x50), 0x184F);
    support::CursorInfo c = cursor();
    EXPECT_EQ(c.row, 25);
    EXPECT_EQ(c.column, 80);
    EXPECT_EQ(c.startLine, 6);
    EXPECT_EQ(c.endLine, 7);
    EXPECT_TRUE(c.hidden);

    pc::CpuRegisters read = video(0x03);
    EXPECT_EQ(read.dx, 0x184F);
    // Reading back gives the raw shape with the hidden bit still in it: 0x20 | 6 = 0x26.
    EXPECT_EQ(read.cx, 0x2607);
}

// A cursor that moves or changes its shape changes what the screen shows:
// work, so that the next key test shows it at once. Setting it to where it
// is already is none.
TEST_F(VideoServicesTest, CursorChangesAreWorkRepeatsAreNot) {
    pc::CpuRegisters shape;
    shape.setCh(0);
    shape.setCl(13);
    struct Step {
        const char* what;
        std::function<void()> call;
        bool work;
    };
    // The order matters: each repeat is a repeat only because the step before it set the same
    // value.
    const Step steps[] = {
        {"a move", [&] { moveCursor(10, 10); }, true},
        {"the same place again", [&] { moveCursor(10, 10); }, false},
        {"a new shape", [&] { video(0x01, shape); }, true},
        {"the same shape again", [&] { video(0x01, shape); }, false},
    };
    // Taking the work also clears it, so what came before is not charged to the first step.
    pc::machine().takeWork();
    for (const Step& s : steps) {
        s.call();
        EXPECT_EQ(pc::machine().takeWork(), s.work) << s.what;
    }
}

TEST_F(VideoServicesTest, ClearWindowFillsItInTheAttribute) {
    fillRow(4, 'x');
    fillRow(5, 'y');
    pc::CpuRegisters r;
    // Zero lines means clear the whole window, not leave it as it is.
    r.setAl(0);
    r.setBh(0x1E);
    r.cx = 0x0000;
    // CX and DX are the top left and bottom right corners, both inclusive; 0x184F is row 25,
    // column 80.
    r.dx = 0x184F;
    video(0x06, r);
    for (int row : {1, 4, 25}) {
        EXPECT_EQ(screenText(row), std::string(80, ' ')) << row;
        EXPECT_EQ(attrAt(row, 1), 0x1E);
        EXPECT_EQ(attrAt(row, 80), 0x1E);
    }
}

TEST_F(VideoServicesTest, ScrollWindowMovesOnlyItsOwnCells) {
    fillRow(3, 'a');
    fillRow(4, 'b');
    fillRow(5, 'c');
    // Window rows 3-5, columns 11-20, up by one line.
    pc::CpuRegisters r;
    r.setAl(1);
    r.setBh(0x70);
    r.setCh(2);
    r.setCl(10);
    r.setDh(4);
    r.setDl(19);
    video(0x06, r);
    // Only the ten cells of columns 11-20 take the text of the row below; the cells on either side
    // keep theirs.
    EXPECT_EQ(screenText(3), std::string(10, 'a') + std::string(10, 'b') + std::string(60, 'a'));
    EXPECT_EQ(screenText(4), std::string(10, 'b') + std::string(10, 'c') + std::string(60, 'b'));
    EXPECT_EQ(screenText(5), std::string(10, 'c') + std::string(10, ' ') + std::string(60, 'c'));
    // The line left free takes the attribute in BH, while column 21, outside the window, keeps the
    // one from fillRow.
    EXPECT_EQ(attrAt(5, 11), 0x70);
    EXPECT_EQ(attrAt(5, 21), 0x07);
}

TEST_F(VideoServicesTest, ScrollWithCornersOffTheScreenStaysOnIt) {
    fillRow(25, 'z');
    pc::CpuRegisters r;
    r.setAl(0);
    r.setBh(0x07);
    r.setCh(24);
    r.setCl(0);
    // Row and column 255 lie far beyond 24 and 79, so the window has to be cut to the screen.
    r.setDh(0xFF);
    r.setDl(0xFF);
    video(0x06, r);
    EXPECT_EQ(screenText(25), std::string(80, ' '));
}

TEST_F(VideoServicesTest, WriteCharacterRepeatsWithoutMovingTheCursor) {
    moveCursor(2, 79);
    pc::CpuRegisters r;
    r.setAl('#');
    r.setBl(0x4F);
    r.cx = 3;
    video(0x09, r);
    // Three copies from column 79 fill columns 79 and 80 and run on into column 1 of row 3.
    EXPECT_EQ(screenText(2, 78, 3), " ##");
    EXPECT_EQ(screenText(3, 1, 2), "# ");
    EXPECT_EQ(attrAt(3, 1), 0x4F);
    EXPECT_EQ(cursor().row, 2);
    EXPECT_EQ(cursor().column, 79);

    // A count beyond the screen's end stops at its last cell.
    moveCursor(25, 80);
    // `r` still holds the character and attribute from the first call; only the count changes.
    r.cx = 500;
    video(0x09, r);
    EXPECT_EQ(charAt(25, 80), '#');
}

TEST_F(VideoServicesTest, TeletypeWritesInItsAttributeAndObeysControls) {
    moveCursor(5, 1);
    teletype("AB\bC", 0x1F);
    // Backspace only moves the cursor: C then overwrites B in column 2, and the cursor ends at 3.
    EXPECT_EQ(screenText(5, 1, 3), "AC ");
    EXPECT_EQ(attrAt(5, 2), 0x1F);
    EXPECT_EQ(cursor().column, 3);

    teletype("\r\nx", 0x2E);
    EXPECT_EQ(cursor().row, 6);
    EXPECT_EQ(cursor().column, 2);
    EXPECT_EQ(charAt(6, 1), 'x');

    int beeps = host.beeps();
    teletype("\a", 0x07);
    EXPECT_EQ(host.beeps(), beeps + 1);
    EXPECT_EQ(charAt(6, 2), ' ') << "the bell writes nothing";

    // Backspace stops at column 1.
    teletype("\r\b\b", 0x07);
    EXPECT_EQ(cursor().column, 1);
}

TEST_F(VideoServicesTest, TeletypeWrapsAtTheRowEndAndScrollsAtTheBottom) {
    fillRow(1, 'T');
    moveCursor(25, 79);
    teletype("12", 0x07);  // fills columns 79-80 of row 25, the cursor wraps: scroll
    EXPECT_EQ(cursor().row, 25);
    EXPECT_EQ(cursor().column, 1);
    // The wrap comes as soon as column 80 is filled, not with the next character, so the text is
    // already one row up.
    EXPECT_EQ(screenText(24, 79, 2), "12");
    EXPECT_EQ(screenText(25), std::string(80, ' '));
    EXPECT_EQ(charAt(1, 1), ' ') << "row 1 scrolled away";

    teletype("\n", 0x07);
    // A line feed on the bottom row scrolls once more, from row 24 to 23.
    EXPECT_EQ(screenText(23, 79, 2), "12");
}

TEST_F(VideoServicesTest, VideoModeOfTheAdapter) {
    pc::CpuRegisters r = video(0x0F);
    // AL is the mode, 3 for colour text and 7 for monochrome, AH the columns and BH the active
    // page.
    EXPECT_EQ(r.al(), 3);
    EXPECT_EQ(r.ah(), 80);
    EXPECT_EQ(r.bh(), 0);

    reboot(true);
    r = video(0x0F);
    EXPECT_EQ(r.al(), 7);
}

TEST_F(VideoServicesTest, MonochromeAdapterWritesSegmentB000) {
    reboot(true);
    moveCursor(1, 1);
    teletype("M", 0x07);
    EXPECT_EQ(pc::machine().peekByte(0xB000, 0), 'M');
    // Zero rather than a space: the colour segment has not even been cleared.
    EXPECT_EQ(pc::machine().peekByte(0xB800, 0), 0);
}

}  // namespace
