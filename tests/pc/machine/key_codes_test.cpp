// The keys by name against the words a PC's BIOS gives for them: the
// decoder and the program meet on these numbers.

#include "pc/machine/key_codes.h"

#include <gtest/gtest.h>

namespace {

namespace keys = pc::keys;

TEST(KeyCodes, NamedKeysHaveThePcsCodes) {
    struct Case {
        const char* name;
        pc::BiosKey key;
        int scan, ascii;
    };
    const Case cases[] = {
        {"F11", keys::f11, 133, 0},
        {"Alt-F12", keys::altF12, 140, 0},
        {"Shift-Tab", keys::shiftTab, 15, 0},
        {"Ctrl-Left", keys::ctrlLeft, 115, 0},
        {"Ctrl-PgUp", keys::ctrlPageUp, 132, 0},
        {"Ctrl-Del", keys::ctrlDelete, 147, 0},
        {"Alt-Home", keys::altHome, 151, 0},
        {"Alt-Del", keys::altDelete, 163, 0},
        {"Alt-Backspace", keys::altBackspace, 14, 0},
        {"Alt-Enter", keys::altEnter, 28, 0},
        {"Alt-Tab", keys::altTab, 165, 0},
        {"Alt-T", keys::alt('T'), 20, 0},
        {"Alt--", keys::alt('-'), 130, 0},
        {"Alt-=", keys::alt('='), 131, 0},
        {"Alt-[", keys::alt('['), 26, 0},
        {"Alt-;", keys::alt(';'), 39, 0},
        {"Alt-\\", keys::alt('\\'), 43, 0},
        {"Alt-/", keys::alt('/'), 53, 0},
        {"Ctrl-A", keys::ctrl('a'), 30, 1},
        {"Ctrl-@", keys::ctrl('@'), 3, 0},
        {"Ctrl-\\", keys::ctrl('\\'), 43, 0x1C},
        {"Ctrl-]", keys::ctrl(']'), 27, 0x1D},
        {"Ctrl-^", keys::ctrl('^'), 7, 0x1E},
        {"Ctrl-_", keys::ctrl('_'), 12, 0x1F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keys::scanOf(c.key), c.scan) << c.name;
        EXPECT_EQ(keys::asciiOf(c.key), c.ascii) << c.name;
        EXPECT_EQ(keys::isExtended(c.key), c.ascii == 0) << c.name;
    }
    // Alt has no code of its own for a shifted punctuation character.
    EXPECT_EQ(keys::alt(':'), 0);
    EXPECT_EQ(keys::alt('_'), 0);
    EXPECT_EQ(keys::ctrl('1'), 0);
}

}  // namespace
