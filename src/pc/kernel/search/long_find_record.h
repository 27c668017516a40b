#pragma once
// The record that DOS 7's long-name search (714Eh, 714Fh) fills at ES:DI
// for each entry it finds, 318 bytes: the attributes (a double word), the
// times of creation, last access and last change (8 bytes each: a 64-bit
// count of 100 ns since 1601 in UTC, or with SI = 1 on the call the DOS time
// and date words, time first), the size (high, then low double word), the
// long name and the 8.3 name, each ending in a NUL. The 8.3 name is empty
// when the long name is that name already.

#include <cstdint>

namespace pc::kernel::search::longFindRecord {

constexpr uint16_t attributes = 0x00;
constexpr uint16_t creationTime = 0x04;
constexpr uint16_t accessTime = 0x0C;
constexpr uint16_t changeTime = 0x14;
constexpr uint16_t sizeHigh = 0x1C;
constexpr uint16_t sizeLow = 0x20;
constexpr uint16_t longName = 0x2C;
constexpr uint16_t longNameLength = 260;
constexpr uint16_t shortName = 0x130;
constexpr uint16_t shortNameLength = 14;
constexpr uint16_t length = 0x13E;

// SI on 714Eh and 714Fh: the form of the three times.
constexpr uint16_t fileTimes = 0;
constexpr uint16_t dosTimes = 1;

}  // namespace pc::kernel::search::longFindRecord
