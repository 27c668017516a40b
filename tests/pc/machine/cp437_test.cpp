// The PC's character set against Unicode: what every video byte shows, and
// which byte a typed character stands for.

#include "pc/machine/cp437.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(Cp437, EveryCodeHasAGlyphAndNoneIsAControlCharacter) {
    for (int code = 0; code < 256; ++code) {
        char32_t g = pc::cp437Glyph(static_cast<uint8_t>(code));
        EXPECT_GE(g, U' ') << code;
        EXPECT_NE(g, U'\x7F') << code;
        EXPECT_FALSE(g >= 0x80 && g < 0xA0) << code;  // the C1 controls
    }
    const std::pair<int, char32_t> known[] = {
        {0, U' '},    {1, U'☺'},    {27, U'←'},   {32, U' '},   {127, U'⌂'},
        {0x82, U'é'}, {0xB3, U'│'}, {0xC9, U'╔'}, {0xCD, U'═'}, {0xDB, U'█'},
    };
    for (auto [code, glyph] : known)
        EXPECT_EQ(pc::cp437Glyph(static_cast<uint8_t>(code)), glyph) << code;
}

TEST(Cp437, TypedCharactersFindTheirUpperHalfCode) {
    for (int code = 128; code < 256; ++code)
        EXPECT_EQ(pc::cp437FromUnicode(pc::cp437Glyph(static_cast<uint8_t>(code))), code);
    EXPECT_FALSE(pc::cp437FromUnicode(U'a'));
    EXPECT_FALSE(pc::cp437FromUnicode(U'☺'));
    EXPECT_FALSE(pc::cp437FromUnicode(U'€'));
}

}  // namespace
