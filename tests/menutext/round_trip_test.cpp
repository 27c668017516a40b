// The round trip over pseudo-random menus that the configuration layer's
// own writer makes: import(export(file)) is the same file byte for byte,
// and export(import(text)) the same text.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "config/configuration_dump.h"
#include "menucnf/menu_cnf_records.h"
#include "menutext/menu_text.h"

namespace {

// Turns each generated configuration into records, exports those as text, imports the text and
// exports the result again, so any loss shows as a difference at one of the two comparisons. One
// generator with a fixed seed supplies every menu, and each draw moves it on. The menu numbered in
// a failure therefore comes back only by running from menu 0, and adding, removing or reordering
// draws changes all that follow.
class RandomMenus {
  public:
    explicit RandomMenus(unsigned seed) : random_(seed) {}

    config::Configuration next() {
        config::Configuration c;
        c.phoneMenuShown = character();
        c.ctrlMenuShown = character();
        c.reservedFlag = character();
        c.reservedNumber = number();
        c.phoneComPort = number();
        c.reservedLetter = character();
        c.monitorType = character();
        for (int16_t& slot : c.colorSlots) slot = number();
        for (int t = 1; t <= 3; ++t) c.titleLines[t] = text(34);
        for (int n = 1; n <= 9; ++n) c.phoneMenuLabels[n] = text(12);
        c.reservedText1 = text(34);
        c.longDistanceNumber = text(34);
        c.reservedText3 = text(34);
        c.reservedText4 = text(34);
        for (int f = 1; f <= 20; ++f) {
            c.menuFunctions[f].label = text(12);
            for (int line = 1; line <= 7; ++line) c.menuFunctions[f].commands[line] = text(34);
        }
        return c;
    }

  private:
    // Mostly what a user types, and now and then any byte at all.
    char byte() {
        // Out of 16: one for any byte, three for a space, two for punctuation, two for 0x80-0xFF,
        // and eight for 0x21-0x7E.
        const unsigned kind = random_() % 16;
        if (kind == 0) return static_cast<char>(random_() % 256);
        if (kind < 4) return ' ';
        // The modulus must match the literal, which holds 11 characters once its escapes are read.
        if (kind < 6) return "\\\"'x#.=[]{}"[random_() % 11];
        if (kind < 8) return static_cast<char>(0x80 + random_() % 128);
        return static_cast<char>(0x21 + random_() % 94);
    }
    std::string text(size_t most) {
        // Lengths run from 0 to `most` inclusive, so both empty and full-length texts occur.
        std::string t(random_() % (most + 1), ' ');
        for (char& c : t) c = byte();
        return t;
    }
    // A zero byte still gives a string of length one, distinct from the empty one.
    std::string character() { return random_() % 4 == 0 ? "" : std::string(1, byte()); }
    int16_t number() {
        // Half are 0-32; the rest keep the low 16 bits, so negatives occur: 0xFFFF becomes -1.
        return random_() % 2 == 0 ? static_cast<int16_t>(random_() % 33)
                                  : static_cast<int16_t>(random_());
    }

    std::mt19937 random_;
};

TEST(MenuTextRoundTrip, WriterMadeFilesComeBackByteForByte) {
    RandomMenus menus(20261222);
    for (int i = 0; i < 1000; ++i) {
        const config::Configuration c = menus.next();
        const std::string records = menucnf::encodeRecords(c);
        const std::string text = menutext::exportText(records);
        const menutext::ImportResult back = menutext::importText(text);
        ASSERT_TRUE(back.problems.empty()) << "menu " << i << ": line " << back.problems[0].line
                                           << ": " << back.problems[0].message << "\n"
                                           << text;
        // The reference is the encoded records, not `c`, so nothing here claims that every
        // generated field survives encoding.
        ASSERT_TRUE(back.records == records) << "menu " << i << "\n"
                                             << config_test::dump(c) << text;
        ASSERT_EQ(menutext::exportText(back.records), text) << "menu " << i;
    }
}

}  // namespace
