// Input follows the locale, as output does: under a Latin-1 locale the
// bytes typed and pasted are read as Latin-1 and become their CP437 keys;
// the bytes inside a mouse report are never read as text. Under UTF-8,
// and where the locale names a set iconv does not know, input is UTF-8.

#include "pc/terminal/input_charset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/machine/key_codes.h"
#include "pc/terminal/decoded_input.h"
#include "pc/terminal/key_decoder.h"
#include "pc/terminal/locale_fixture.h"

namespace {

using pc::BiosKey;
using pc::terminal::InputCharset;
using pc::terminal::KeyDecoder;
using terminal_test::LocaleFixture;
using Millis = std::chrono::milliseconds;
namespace keys = pc::keys;

std::vector<BiosKey> typed(const InputCharset& charset, const std::string& bytes) {
    KeyDecoder decoder;
    decoder.setCharacterSet(charset);
    decoder.feed(bytes, Millis(0));
    decoder.expire(Millis(1000));
    return terminal_test::keysTaken(decoder);
}

std::vector<BiosKey> characters(const std::string& cp437) {
    std::vector<BiosKey> out;
    for (unsigned char c : cp437) out.push_back(keys::character(c));
    return out;
}

TEST_F(LocaleFixture, ALatin1LocaleReadsTypedAndPastedBytesAsLatin1) {
    if (std::string why = useLatin1(); !why.empty()) GTEST_SKIP() << why;
    const InputCharset latin1 = pc::terminal::localeInputCharset();
    ASSERT_FALSE(latin1.isUtf8());
    struct Case {
        const char* name;
        std::string bytes;
        std::string keys;  // CP437
    } cases[] = {
        {"e acute, u umlaut, sharp s", "\xE9\xFC\xDF", "\x82\x81\xE1"},
        {"among ASCII", "caf\xE9!", "caf\x82!"},
        {"pasted", "\033[200~\xC4rger\033[201~", "\x8Erger"},
        {"no CP437 code (the yen sign is one, the cedilla not)", "\xA5\xB8", "\x9D"},
        {"C1 controls are no key", "\x85\x9B", ""},
        {"UTF-8 bytes are two Latin-1 characters", "\xC3\xA9", ""},
        {"Alt with a Latin-1 letter means nothing to the PC", "\033\xE9x", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(typed(latin1, c.bytes), characters(c.keys)) << c.name;

    // The raw bytes of an X10 report are its place, never text: a place
    // beyond the screen drops it whole, none of it typed.
    KeyDecoder decoder;
    decoder.setCharacterSet(latin1);
    decoder.feed("\033[M \xE9\xE9z", Millis(0));
    std::optional<pc::terminal::DecodedInput> first = decoder.take();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, pc::terminal::DecodedInput{keys::character('z')});
    EXPECT_FALSE(decoder.take());
}

TEST(InputCharset, Utf8AndUnknownSetsAreReadAsUtf8) {
    for (const char* codeset : {"UTF-8", "utf8", "NO-SUCH-SET"}) {
        const InputCharset charset(codeset);
        EXPECT_TRUE(charset.isUtf8()) << codeset;
        EXPECT_EQ(typed(charset, "\xC3\xA9\xE9"), characters("\x82")) << codeset;
    }
}

// A character of a set of several bytes, cut short by the end of a read,
// waits for the rest of it.
TEST(InputCharset, ACharacterCutShortWaitsForTheRest) {
    const InputCharset eucJp("EUC-JP");
    if (eucJp.isUtf8()) GTEST_SKIP() << "iconv knows no EUC-JP here";
    pc::Utf8Step half = eucJp.decode("\xA4");
    EXPECT_EQ(half.kind, pc::Utf8Step::Kind::incomplete);
    pc::Utf8Step whole = eucJp.decode("\xA4\xA2");  // hiragana a
    EXPECT_EQ(whole.kind, pc::Utf8Step::Kind::character);
    EXPECT_EQ(whole.length, 2u);
    EXPECT_EQ(whole.code, U'\u3042');
    KeyDecoder decoder;
    decoder.setCharacterSet(eucJp);
    decoder.feed("\xA4", Millis(0));
    decoder.feed("\xA2q", Millis(1));
    EXPECT_EQ(terminal_test::keysTaken(decoder), characters("q")) << "no CP437 code, one character";
}

}  // namespace
