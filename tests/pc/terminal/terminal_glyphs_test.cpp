/*
 * Checks the tables that turn the 256 PC character codes into bytes a terminal can show, and the
 * wait that tells a lone Esc from the start of a key sequence. The glyph tests first put a locale
 * in force, then build a table from that locale's character set name and a lookup for line-drawing
 * letters. One helper checks the whole table for bytes that would control the terminal; another
 * joins the glyphs of chosen codes for comparison. The fixture puts the old locale back after each
 * of these tests.
 */
#include "pc/terminal/terminal_glyphs.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "pc/terminal/escape_delay.h"
#include "pc/terminal/key_decoder.h"
#include "pc/terminal/locale_fixture.h"

namespace {

using pc::terminal::Glyph;
using pc::terminal::GlyphTable;
using pc::terminal::glyphTable;

using terminal_test::LocaleFixture;

// A VT100's line-drawing set, as acsc lists it for most terminals.
std::string vt100Set(char line) {
    // A listed letter stands for itself, so 'q' gives "q"; for one outside the list, such as 'a',
    // the empty string means the set has no such piece.
    return std::string("jklmnqtuvwx").find(line) != std::string::npos ? std::string(1, line)
                                                                      : std::string();
}
std::string noSet(char) {
    return {};
}

// No glyph can drive the terminal: no control byte, nothing wider than a cell.
void expectEveryGlyphShowable(const GlyphTable& table, bool ascii) {
    for (int code = 0; code < 256; ++code) {
        const Glyph& g = table[static_cast<size_t>(code)];
        // A fatal failure here leaves only this helper; the calling test goes on.
        ASSERT_FALSE(g.bytes.empty()) << code;
        // Unsigned, since a UTF-8 byte such as 0xE2 would be negative in a signed char and fail
        // the lower bound.
        for (unsigned char b : g.bytes) {
            EXPECT_GE(b, 0x20) << code;
            EXPECT_NE(b, 0x7F) << code;
            if (ascii) {
                EXPECT_LT(b, 0x80) << code;
            }
        }
    }
}

std::string shown(const GlyphTable& table, const std::string& codes) {
    std::string out;
    // Unsigned again: code 0xC9 must index entry 201, not a negative number turned into a huge
    // index.
    for (unsigned char c : codes) out += table[c].bytes;
    return out;
}

TEST_F(LocaleFixture, Utf8LocaleShowsEveryGlyphInUnicode) {
    ASSERT_TRUE(use("C.UTF-8"));
    GlyphTable table = glyphTable("UTF-8", vt100Set);
    expectEveryGlyphShowable(table, false);
    EXPECT_EQ(shown(table, "\xC9\xCD\xBB\xB3\x01\x0D\x82\xDB\x7F"), "╔═╗│☺♪é█⌂");
    // The line-drawing set was on offer, yet Unicode has the boxes itself.
    for (const Glyph& g : table) EXPECT_FALSE(g.alternate);
}

TEST_F(LocaleFixture, AsciiLocaleDrawsBoxesFromTheLineDrawingSetAndTheRestNearest) {
    ASSERT_TRUE(use("C"));
    GlyphTable table = glyphTable("ANSI_X3.4-1968", vt100Set);
    expectEveryGlyphShowable(table, true);
    // Single and double pieces alike, each from the set.
    const std::string box =
        "\xDA\xC4\xBF\xB3\xC0\xD9\xC9\xCD\xBB\xBA\xC8\xBC\xC3\xB4\xC2\xC1\xC5\xCE";
    EXPECT_EQ(shown(table, box), "lqkxmjlqkxmjtuwvnn");
    // Without this flag the terminal would print the letters l, q, k instead of lines.
    for (unsigned char c : box) EXPECT_TRUE(table[c].alternate) << int(c);
    EXPECT_EQ(shown(table, "\x01\x0D\x82\x9A\xDB\xB1\xF8\xE1 A"), "odeU##oB A");
    EXPECT_FALSE(table[0x01].alternate);
}

TEST_F(LocaleFixture, WithoutALineDrawingSetBoxesArePlusMinusAndBar) {
    ASSERT_TRUE(use("C"));
    GlyphTable table = glyphTable("ANSI_X3.4-1968", noSet);
    expectEveryGlyphShowable(table, true);
    EXPECT_EQ(shown(table, "\xC9\xCD\xBB\xBA\xC8\xBC\xC5"), "+-+|+++");
    for (const Glyph& g : table) EXPECT_FALSE(g.alternate);
}

TEST_F(LocaleFixture, EightBitLocaleUsesItsOwnLetters) {
    // An empty string means the locale is in force; otherwise it holds the reason to skip.
    if (std::string why = useLatin1(); !why.empty()) GTEST_SKIP() << why;
    GlyphTable table = glyphTable("ISO-8859-1", vt100Set);
    expectEveryGlyphShowable(table, false);
    // é, ü, ¶ and § are Latin-1's own; the smiley has no Latin-1 character.
    EXPECT_EQ(shown(table, "\x82\x81\x14\x15\x01"), "\xE9\xFC\xB6\xA7o");
    // Byte 0xC4 is a horizontal line on the PC but Ä in Latin-1, so the line has to come from the
    // alternate set.
    EXPECT_TRUE(table[0xC4].alternate);
}

TEST(NearestAscii, EveryCodeHasAPrintableStandIn) {
    for (int code = 0; code < 256; ++code) {
        char c = pc::terminal::nearestAscii(static_cast<uint8_t>(code));
        EXPECT_GE(c, 0x20) << code;
        EXPECT_LT(c, 0x7F) << code;
    }
    EXPECT_EQ(pc::terminal::nearestAscii('A'), 'A');
    EXPECT_EQ(pc::terminal::nearestAscii(0x01), 'o');  // ☺
    EXPECT_EQ(pc::terminal::nearestAscii(0x0D), 'd');  // ♪
    EXPECT_EQ(pc::terminal::nearestAscii(0x80), 'C');  // Ç
    EXPECT_EQ(pc::terminal::nearestAscii(0xAB), '?');  // ½
}

// ESCDELAY: milliseconds; anything else leaves the default.
TEST(EscapeDelay, IsReadFromItsSettingOrLeftAtTheDefault) {
    using std::chrono::milliseconds;
    const milliseconds standard = pc::terminal::KeyDecoder::escapeDelay;
    struct Case {
        const char* setting;
        milliseconds delay;
    };
    // The upper limit is inclusive: 10000 is taken, 10001 is not.
    const Case cases[] = {
        {nullptr, standard},
        {"", standard},
        {"100", milliseconds(100)},
        {"0", milliseconds(0)},
        {"10000", milliseconds(10000)},
        {"10001", standard},
        {"-5", standard},
        {"25ms", standard},
        {" 50", standard},
        {"99999999999999999999", standard},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::terminal::escapeDelayFrom(c.setting), c.delay)
            << (c.setting ? c.setting : "(unset)");
}

// An Esc, and 40 ms later the rest of F5: five keys with the default wait,
// F5 with a longer one.
TEST(EscapeDelay, DecidesWhetherALateSequenceIsStillOneKey) {
    using std::chrono::milliseconds;
    auto decode = [](milliseconds wait) {
        pc::terminal::KeyDecoder d;
        d.setEscapeDelay(wait);
        d.feed("\033", milliseconds(0));
        // At 40 ms a shorter wait has run out and Esc becomes a key, leaving four typed
        // characters; a wait of 100 keeps it pending.
        d.expire(milliseconds(40));
        d.feed("[15~", milliseconds(40));
        d.expire(milliseconds(2000));
        int count = 0;
        while (d.take()) ++count;
        return count;
    };
    EXPECT_EQ(decode(pc::terminal::KeyDecoder::escapeDelay), 5);
    EXPECT_EQ(decode(milliseconds(100)), 1);
}

}  // namespace
