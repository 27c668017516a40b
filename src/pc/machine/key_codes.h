#pragma once
// BIOS key words (scan code << 8 | ASCII) for the keys the program knows.
// Shared by the terminal's key decoder and the headless test keyboard.

#include <cstdint>

#include "pc/machine/host.h"

namespace pc::keys {

constexpr BiosKey extended(uint8_t scan) { return static_cast<BiosKey>(scan << 8); }
constexpr BiosKey make(uint8_t scan, uint8_t ascii) {
    return static_cast<BiosKey>((scan << 8) | ascii);
}

// Scan codes of the PC keyboard's main block, by ASCII letter/digit.
constexpr uint8_t letterScan(char c) {
    constexpr uint8_t table[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                   49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    if (c >= 'a' && c <= 'z') return table[c - 'a'];
    if (c >= 'A' && c <= 'Z') return table[c - 'A'];
    return 0;
}
constexpr uint8_t digitScan(char c) { return c == '0' ? 11 : static_cast<uint8_t>(2 + (c - '1')); }

// An ordinary character key as the BIOS reports it.
constexpr BiosKey character(uint8_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return make(letterScan(static_cast<char>(c)), c);
    if (c >= '1' && c <= '9') return make(digitScan(static_cast<char>(c)), c);
    if (c == '0') return make(11, c);
    if (c == ' ') return make(57, c);
    return make(0, c);
}

constexpr BiosKey f(int n) { return extended(static_cast<uint8_t>(58 + n)); }        // F1-F10: 59-68
constexpr BiosKey shiftF(int n) { return extended(static_cast<uint8_t>(83 + n)); }   // 84-93
constexpr BiosKey ctrlF(int n) { return extended(static_cast<uint8_t>(93 + n)); }    // 94-103
constexpr BiosKey altF(int n) { return extended(static_cast<uint8_t>(103 + n)); }    // 104-113
constexpr BiosKey alt(char letter) { return extended(letterScan(letter)); }
// Alt-1 ... Alt-9, Alt-0 (scan codes 120-129)
constexpr BiosKey altDigit(char d) {
    return extended(static_cast<uint8_t>(d == '0' ? 129 : 120 + (d - '1')));
}

constexpr BiosKey enter = make(28, 13);
constexpr BiosKey escape = make(1, 27);
constexpr BiosKey backspace = make(14, 8);
constexpr BiosKey tab = make(15, 9);
constexpr BiosKey home = extended(71);
constexpr BiosKey up = extended(72);
constexpr BiosKey pageUp = extended(73);
constexpr BiosKey left = extended(75);
constexpr BiosKey right = extended(77);
constexpr BiosKey end = extended(79);
constexpr BiosKey down = extended(80);
constexpr BiosKey pageDown = extended(81);
constexpr BiosKey insert = extended(82);
constexpr BiosKey del = extended(83);
constexpr BiosKey ctrlEnd = extended(117);
constexpr BiosKey ctrlHome = extended(119);

}  // namespace pc::keys
