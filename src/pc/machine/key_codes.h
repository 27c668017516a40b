#pragma once
// BIOS key words (scan code << 8 | ASCII) for the keys the program knows.
// Shared by the terminal's key decoder and the headless test keyboard.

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
constexpr uint8_t ctrlEnd = 117;
constexpr uint8_t ctrlHome = 119;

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

// An ordinary character key as the BIOS reports it.
constexpr BiosKey character(uint8_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return make(letterScan(static_cast<char>(c)), c);
    if (c >= '0' && c <= '9') return make(digitScan(static_cast<char>(c)), c);
    if (c == ' ') return make(scancode::space, c);
    return make(0, c);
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
constexpr BiosKey alt(char letter) {
    return extended(letterScan(letter));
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
constexpr BiosKey ctrlEnd = extended(scancode::ctrlEnd);
constexpr BiosKey ctrlHome = extended(scancode::ctrlHome);

}  // namespace pc::keys
