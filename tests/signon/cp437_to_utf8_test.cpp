// NEXT.BAT text as the host sees it: every byte as its PC glyph in UTF-8,
// but a tab kept, and no control byte left to drive the terminal.

#include "signon/cp437_to_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp437ToUtf8, BytesBecomeTheirGlyphsAndATabStaysATab) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"echo made", "echo made"},
        {"A\tB", "A\tB"},                 // a tab separates words, as in DOS
        {std::string("A\0B", 3), "A B"},  // code 0 shows as a blank
        {"\x01\x1b\x7f", "☺←⌂"},          // pictures, not controls
        {"\x82t\x82", "été"},
        {"\xc9\xcd\xbb", "╔═╗"},
        {"\xdb\xff", "█\u00a0"},
    };
    for (const Case& c : cases) EXPECT_EQ(signon::cp437ToUtf8(c.bytes), c.text) << c.bytes;
}

TEST(Cp437ToUtf8, NoControlByteSurvivesButTheTab) {
    for (int code = 0; code < 256; ++code) {
        const std::string text = signon::cp437ToUtf8(std::string(1, static_cast<char>(code)));
        ASSERT_FALSE(text.empty()) << code;
        const auto first = static_cast<unsigned char>(text[0]);
        if (code == '\t')
            EXPECT_EQ(text, "\t");
        else
            EXPECT_TRUE(first >= 0x20 && first != 0x7F) << code;
    }
}

}  // namespace
