#pragma once
// BIOS key words (scan code << 8 | ASCII) for the keys the program knows and
// every key the terminal's decoder gives. Shared by the decoder, the
// headless test keyboard and, through dos/key_names.h, the program.

#include <cstdint>

#include "pc/machine/host.h"

namespace pc::keys {

// Scan codes: the byte the BIOS puts beside the ASCII code, and the byte
// after NUL in the program's text of an extended key.
namespace scancode {

constexpr uint8_t escape = 1;
constexpr uint8_t backspace = 14;
constexpr uint8_t tab = 15;
constexpr uint8_t enter = 28;
constexpr uint8_t space = 57;
constexpr uint8_t home = 71;
constexpr uint8_t up = 72;
constexpr uint8_t pageUp = 73;
constexpr uint8_t left = 75;
constexpr uint8_t right = 77;
constexpr uint8_t end = 79;
constexpr uint8_t down = 80;
constexpr uint8_t pageDown = 81;
constexpr uint8_t insert = 82;
constexpr uint8_t del = 83;

// The cursor block with Ctrl and with Alt, and the keys of the enhanced
// keyboard (F11, F12) with their Shift, Ctrl and Alt codes.
constexpr uint8_t ctrlLeft = 115;
constexpr uint8_t ctrlRight = 116;
constexpr uint8_t ctrlEnd = 117;
constexpr uint8_t ctrlPageDown = 118;
constexpr uint8_t ctrlHome = 119;
constexpr uint8_t altMinus = 130;
constexpr uint8_t altEquals = 131;
constexpr uint8_t ctrlPageUp = 132;
constexpr uint8_t f11 = 133;
constexpr uint8_t f12 = 134;
constexpr uint8_t shiftF11 = 135;
constexpr uint8_t shiftF12 = 136;
constexpr uint8_t ctrlF11 = 137;
constexpr uint8_t ctrlF12 = 138;
constexpr uint8_t altF11 = 139;
constexpr uint8_t altF12 = 140;
constexpr uint8_t ctrlUp = 141;
constexpr uint8_t ctrlDown = 145;
constexpr uint8_t ctrlInsert = 146;
constexpr uint8_t ctrlDelete = 147;
constexpr uint8_t altHome = 151;
constexpr uint8_t altUp = 152;
constexpr uint8_t altPageUp = 153;
constexpr uint8_t altLeft = 155;
constexpr uint8_t altRight = 157;
constexpr uint8_t altEnd = 159;
constexpr uint8_t altDown = 160;
constexpr uint8_t altPageDown = 161;
constexpr uint8_t altInsert = 162;
constexpr uint8_t altDelete = 163;
constexpr uint8_t altTab = 165;

// Function keys n = 1 ... 10: F1-F10 are 59-68, Shift-F 84-93, Ctrl-F
// 94-103, Alt-F 104-113.
constexpr uint8_t f(int n) {
    return static_cast<uint8_t>(58 + n);
}
constexpr uint8_t shiftF(int n) {
    return static_cast<uint8_t>(83 + n);
}
constexpr uint8_t ctrlF(int n) {
    return static_cast<uint8_t>(93 + n);
}
constexpr uint8_t altF(int n) {
    return static_cast<uint8_t>(103 + n);
}
// Alt-1 ... Alt-9, Alt-0: 120-129.
constexpr uint8_t altDigit(char d) {
    return static_cast<uint8_t>(d == '0' ? 129 : 120 + (d - '1'));
}

}  // namespace scancode

// ASCII codes of the control keys (the code of a key that is no text).
namespace ascii {

constexpr uint8_t backspace = 8;
constexpr uint8_t tab = 9;
constexpr uint8_t enter = 13;
constexpr uint8_t escape = 27;

}  // namespace ascii

constexpr BiosKey extended(uint8_t scan) {
    return static_cast<BiosKey>(scan << 8);
}
constexpr BiosKey make(uint8_t scan, uint8_t code) {
    return static_cast<BiosKey>((scan << 8) | code);
}

// The two halves of a key word. A key whose ASCII code is 0 is an extended
// key: it has no character, only its scan code.
constexpr uint8_t scanOf(BiosKey key) {
    return static_cast<uint8_t>(key >> 8);
}
constexpr uint8_t asciiOf(BiosKey key) {
    return static_cast<uint8_t>(key & 0xFF);
}
constexpr bool isExtended(BiosKey key) {
    return asciiOf(key) == 0;
}

// Scan codes of the PC keyboard's main block, by ASCII letter/digit.
constexpr uint8_t letterScan(char c) {
    constexpr uint8_t table[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                   49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    if (c >= 'a' && c <= 'z') return table[c - 'a'];
    if (c >= 'A' && c <= 'Z') return table[c - 'A'];
    return 0;
}
constexpr uint8_t digitScan(char c) {
    return c == '0' ? 11 : static_cast<uint8_t>(2 + (c - '1'));
}

// The main block's punctuation keys (US layout): the character each gives
// alone and with Shift, its scan code, and its scan code with Alt (the top
// row's - and = have codes of their own, as its digits do).
struct PunctuationKey {
    char plain, shifted;
    uint8_t scan, altScan;
};
inline constexpr PunctuationKey punctuationKeys[] = {
    {'-', '_', 12, scancode::altMinus},
    {'=', '+', 13, scancode::altEquals},
    {'[', '{', 26, 26},
    {']', '}', 27, 27},
    {';', ':', 39, 39},
    {'\'', '"', 40, 40},
    {'`', '~', 41, 41},
    {'\\', '|', 43, 43},
    {',', '<', 51, 51},
    {'.', '>', 52, 52},
    {'/', '?', 53, 53},
};

// The scan code of the punctuation key that gives `c`, alone or with
// Shift; 0 for any other character.
constexpr uint8_t punctuationScan(char c) {
    for (const PunctuationKey& k : punctuationKeys)
        if (c == k.plain || c == k.shifted) return k.scan;
    return 0;
}

// An ordinary character key as the BIOS reports it.
constexpr BiosKey character(uint8_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return make(letterScan(static_cast<char>(c)), c);
    if (c >= '0' && c <= '9') return make(digitScan(static_cast<char>(c)), c);
    if (c == ' ') return make(scancode::space, c);
    return make(0, c);
}

// Ctrl with a key that has a control code: a letter (either case), or @,
// [, \, ], ^ or _ (the characters 40h-5Fh), on the key that gives it.
// 0 for any other character.
constexpr BiosKey ctrl(char c) {
    auto code = static_cast<uint8_t>(c & 0x1F);
    if (uint8_t scan = letterScan(c)) return make(scan, code);
    if (c == '@') return make(digitScan('2'), code);
    if (c == '^') return make(digitScan('6'), code);
    if (c == '[' || c == '\\' || c == ']' || c == '_') return make(punctuationScan(c), code);
    return 0;
}

// Alt with a letter (either case) or a punctuation key (its character
// without Shift): an extended key. 0 for any other character.
constexpr BiosKey alt(char c) {
    if (uint8_t scan = letterScan(c)) return extended(scan);
    for (const PunctuationKey& k : punctuationKeys)
        if (c == k.plain) return extended(k.altScan);
    return 0;
}

constexpr BiosKey f(int n) {
    return extended(scancode::f(n));
}
constexpr BiosKey shiftF(int n) {
    return extended(scancode::shiftF(n));
}
constexpr BiosKey ctrlF(int n) {
    return extended(scancode::ctrlF(n));
}
constexpr BiosKey altF(int n) {
    return extended(scancode::altF(n));
}
constexpr BiosKey altDigit(char d) {
    return extended(scancode::altDigit(d));
}

constexpr BiosKey enter = make(scancode::enter, ascii::enter);
constexpr BiosKey escape = make(scancode::escape, ascii::escape);
constexpr BiosKey backspace = make(scancode::backspace, ascii::backspace);
constexpr BiosKey tab = make(scancode::tab, ascii::tab);
constexpr BiosKey home = extended(scancode::home);
constexpr BiosKey up = extended(scancode::up);
constexpr BiosKey pageUp = extended(scancode::pageUp);
constexpr BiosKey left = extended(scancode::left);
constexpr BiosKey right = extended(scancode::right);
constexpr BiosKey end = extended(scancode::end);
constexpr BiosKey down = extended(scancode::down);
constexpr BiosKey pageDown = extended(scancode::pageDown);
constexpr BiosKey insert = extended(scancode::insert);
constexpr BiosKey del = extended(scancode::del);

// The keys of the enhanced keyboard, and the ones above with Shift, Ctrl or Alt.
constexpr BiosKey f11 = extended(scancode::f11);
constexpr BiosKey f12 = extended(scancode::f12);
constexpr BiosKey shiftF11 = extended(scancode::shiftF11);
constexpr BiosKey shiftF12 = extended(scancode::shiftF12);
constexpr BiosKey ctrlF11 = extended(scancode::ctrlF11);
constexpr BiosKey ctrlF12 = extended(scancode::ctrlF12);
constexpr BiosKey altF11 = extended(scancode::altF11);
constexpr BiosKey altF12 = extended(scancode::altF12);
constexpr BiosKey shiftTab = extended(scancode::tab);
constexpr BiosKey ctrlHome = extended(scancode::ctrlHome);
constexpr BiosKey ctrlUp = extended(scancode::ctrlUp);
constexpr BiosKey ctrlPageUp = extended(scancode::ctrlPageUp);
constexpr BiosKey ctrlLeft = extended(scancode::ctrlLeft);
constexpr BiosKey ctrlRight = extended(scancode::ctrlRight);
constexpr BiosKey ctrlEnd = extended(scancode::ctrlEnd);
constexpr BiosKey ctrlDown = extended(scancode::ctrlDown);
constexpr BiosKey ctrlPageDown = extended(scancode::ctrlPageDown);
constexpr BiosKey ctrlInsert = extended(scancode::ctrlInsert);
constexpr BiosKey ctrlDelete = extended(scancode::ctrlDelete);
constexpr BiosKey altHome = extended(scancode::altHome);
constexpr BiosKey altUp = extended(scancode::altUp);
constexpr BiosKey altPageUp = extended(scancode::altPageUp);
constexpr BiosKey altLeft = extended(scancode::altLeft);
constexpr BiosKey altRight = extended(scancode::altRight);
constexpr BiosKey altEnd = extended(scancode::altEnd);
constexpr BiosKey altDown = extended(scancode::altDown);
constexpr BiosKey altPageDown = extended(scancode::altPageDown);
constexpr BiosKey altInsert = extended(scancode::altInsert);
constexpr BiosKey altDelete = extended(scancode::altDelete);
constexpr BiosKey altBackspace = extended(scancode::backspace);
constexpr BiosKey altEnter = extended(scancode::enter);
constexpr BiosKey altTab = extended(scancode::altTab);

}  // namespace pc::keys
