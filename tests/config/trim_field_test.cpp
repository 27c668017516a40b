#include <gtest/gtest.h>

#include <string>

#include "config/configuration.h"

namespace {

struct TrimCase {
    std::string text;
    std::string expected;
};

TEST(TrimField, FollowsTheStoredTextRules) {
    const TrimCase cases[] = {
        // Five leading blanks mean an unused line, whatever follows.
        {"     DIR", ""},
        {"     x                          ", ""},
        {"      ", ""},
        // Four leading blanks are kept; only trailing blanks go.
        {"    DIR   ", "    DIR"},
        {" a b  ", " a b"},
        // Empty, one blank, one other character.
        {"", ""},
        {" ", ""},
        {"X", "X"},
        // Blanks only, shorter than five.
        {"  ", ""},
        {"    ", ""},
        // A full field of 32 with inner blanks and no trailing ones.
        {"CD \\UTIL  &  RUN THE REPORT NOW!", "CD \\UTIL  &  RUN THE REPORT NOW!"},
        {"ECHO OFF" + std::string(24, ' '), "ECHO OFF"},
        // Only the blank (20h) is trimmed: tabs, NULs and CP437 codes stay.
        {"A\t", "A\t"},
        {std::string("A\0", 2), std::string("A\0", 2)},
        {"\xB3\xC4 ", "\xB3\xC4"},
        {"\t    ", "\t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(config::trimField(c.text), c.expected) << "text \"" << c.text << "\"";
}

}  // namespace
