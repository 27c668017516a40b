/*
 * Checks how PC colour numbers and attribute bytes become terminal colours and a CellStyle. A
 * colour attribute is taken apart by its bits, while a monochrome one is matched against what each
 * byte shows on that adapter.
 */
#include "pc/terminal/cell_style.h"

#include <gtest/gtest.h>

namespace {

using pc::terminal::CellStyle;

TEST(CellStyle, PcColoursMapToTerminalColoursInPcOrder) {
    // PC: black blue green cyan red magenta brown grey, then the bright ones.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    // The red and blue bits trade places and the bright bit stays: PC 1 becomes 4, 3 becomes 6, 9
    // becomes 12.
    for (int pc = 0; pc < 16; ++pc)
        EXPECT_EQ(pc::terminal::terminalColour(pc), expected[pc]) << "PC colour " << pc;
}

TEST(CellStyle, ColourAttributeSplitsIntoForegroundBackgroundAndBlink) {
    // 0x9E is blink (bit 7), background 1, which maps to 4, and foreground 14, which maps to 11.
    CellStyle s = pc::terminal::colourStyle(0x9E);  // blinking yellow on blue
    EXPECT_EQ(s.foreground, 11);
    EXPECT_EQ(s.background, 4);
    EXPECT_TRUE(s.blink);
    CellStyle brown = pc::terminal::colourStyle(0x06);
    EXPECT_EQ(brown.foreground, 3);  // dark yellow, not bright
    EXPECT_FALSE(brown.blink);
}

TEST(CellStyle, MonochromeFollowsTheAdapterRules) {
    struct Case {
        int attribute;
        bool bold, underline, reverse, invisible, blink;
    };
    // 0x80 and 0x88 carry the blink bit yet expect no blink: an invisible cell has nothing to
    // blink.
    const Case cases[] = {
        {0x07, false, false, false, false, false}, {0x0F, true, false, false, false, false},
        {0x01, false, true, false, false, false},  {0x09, true, true, false, false, false},
        {0x70, false, false, true, false, false},  {0xF0, false, false, true, false, true},
        {0x00, false, false, false, true, false},  {0x08, false, false, false, true, false},
        {0x80, false, false, false, true, false},  {0x88, false, false, false, true, false},
        {0x87, false, false, false, false, true},  {0x1F, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        CellStyle s = pc::terminal::monochromeStyle(static_cast<uint8_t>(c.attribute));
        // The attribute is printed from the int, as a uint8_t would print as a character.
        EXPECT_EQ(s.bold, c.bold) << std::hex << c.attribute;
        EXPECT_EQ(s.underline, c.underline) << std::hex << c.attribute;
        EXPECT_EQ(s.reverse, c.reverse) << std::hex << c.attribute;
        EXPECT_EQ(s.invisible, c.invisible) << std::hex << c.attribute;
        EXPECT_EQ(s.blink, c.blink) << std::hex << c.attribute;
    }
}

}  // namespace
