// Text from outside made safe for a terminal: what passes as it is, and
// what is written as \xNN.

#include "pc/machine/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Escaping goes byte by byte: a refused sequence gets one \xNN per byte, so the surrogate ED A0 80
// prints as twelve characters, while the A after the cut-short E2 98 stays as it is.
TEST(PrintableText, ControlsAndWhatIsNoUtf8AreEscapedAndTheRestKept) {
    const struct {
        const char* what;
        // A std::string can hold a NUL. The C0 case passes the length 9 (a, ESC, [, 2, J, LF, DEL,
        // NUL, b), since a plain literal would end at the NUL and lose the b.
        std::string text, printed;
    } cases[] = {
        {"plain text", "menu/MENU.CNF", "menu/MENU.CNF"},
        {"C0 controls and DEL", std::string("a\x1B[2J\n\x7F\0b", 9), "a\\x1B[2J\\x0A\\x7F\\x00b"},
        {"characters of two, three and four bytes", "é ☺ 𝄞", "é ☺ 𝄞"},
        {"a raw C1 control",
         "a\x9B"
         "b",
         "a\\x9Bb"},
        {"a C1 control in UTF-8",
         "a\xC2\x9B"
         "b",
         "a\\xC2\\x9Bb"},
        {"a stray continuation byte",
         "a\x80"
         "b",
         "a\\x80b"},
        {"a Latin-1 byte", "caf\xE9", "caf\\xE9"},
        {"a sequence cut short by a letter",
         "\xE2\x98"
         "A",
         "\\xE2\\x98A"},
        {"a sequence cut short by the end", "a\xE2\x98", "a\\xE2\\x98"},
        {"an overlong form", "\xC0\xAF", "\\xC0\\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"beyond Unicode", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(pc::printableText(c.text), c.printed) << c.what;
}

}  // namespace
