#include "pc/terminal/cell_style.h"

#include <gtest/gtest.h>

#include "pc/terminal/cp437.h"

namespace {

using pc::terminal::CellStyle;

TEST(CellStyle, PcColoursMapToTerminalColoursInPcOrder) {
    // PC: black blue green cyan red magenta brown grey, then the bright ones.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc)
        EXPECT_EQ(pc::terminal::terminalColour(pc), expected[pc]) << "PC colour " << pc;
}

TEST(CellStyle, ColourAttributeSplitsIntoForegroundBackgroundAndBlink) {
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
        EXPECT_EQ(s.bold, c.bold) << std::hex << c.attribute;
        EXPECT_EQ(s.underline, c.underline) << std::hex << c.attribute;
        EXPECT_EQ(s.reverse, c.reverse) << std::hex << c.attribute;
        EXPECT_EQ(s.invisible, c.invisible) << std::hex << c.attribute;
        EXPECT_EQ(s.blink, c.blink) << std::hex << c.attribute;
    }
}

TEST(Cp437, EveryCodeHasAGlyphAndNoneIsAControlCharacter) {
    for (int code = 0; code < 256; ++code) {
        char32_t g = pc::terminal::cp437Glyph(static_cast<uint8_t>(code));
        EXPECT_GE(g, U' ') << code;
        EXPECT_NE(g, U'\x7F') << code;
        EXPECT_FALSE(g >= 0x80 && g < 0xA0) << code;  // the C1 controls
    }
    const std::pair<int, char32_t> known[] = {
        {0, U' '},    {1, U'☺'},    {27, U'←'},   {32, U' '},   {127, U'⌂'},
        {0x82, U'é'}, {0xB3, U'│'}, {0xC9, U'╔'}, {0xCD, U'═'}, {0xDB, U'█'},
    };
    for (auto [code, glyph] : known)
        EXPECT_EQ(pc::terminal::cp437Glyph(static_cast<uint8_t>(code)), glyph) << code;
}

TEST(Cp437, TypedCharactersFindTheirUpperHalfCode) {
    for (int code = 128; code < 256; ++code)
        EXPECT_EQ(
            pc::terminal::cp437FromUnicode(pc::terminal::cp437Glyph(static_cast<uint8_t>(code))),
            code);
    EXPECT_FALSE(pc::terminal::cp437FromUnicode(U'a'));
    EXPECT_FALSE(pc::terminal::cp437FromUnicode(U'☺'));
    EXPECT_FALSE(pc::terminal::cp437FromUnicode(U'€'));
}

}  // namespace
