#pragma once
// The transfer area that find first (4Eh) and find next (4Fh) fill, as our
// kernel lays it out.
//
// Bytes 0-20 hold the search (drive, template, attribute, the search's
// number and the next entry's index), then the entry found: 21 attribute,
// 22 time, 24 date, 26-29 size (FFFFFFFFh for 4 GiB and more), 30-42 the
// name ("NAME.EXT" and NUL). Nothing beyond byte 42 is ever written, unless
// the caller of 4Eh asks for the extended area by setting CH (which DOS's
// 4Eh ignores) to `extendedMarker`: then every entry that search hands out,
// from 4Eh and from its 4Fh calls, also gets its exact size as a 64-bit
// number in bytes 43-50, least significant byte first. The caller keeps 51
// bytes for the area. No register our kernel returns leaves the marker in
// CH by chance (36h keeps CX below 8000h), so a caller that never sets CH
// never gets the extended area.

#include <cstdint>

namespace pc::kernel::search::findArea {

constexpr uint16_t driveByte = 0;
constexpr uint16_t templateBytes = 1;
constexpr uint16_t searchAttributeByte = 12;
constexpr uint16_t searchNumberBytes = 13;
constexpr uint16_t nextIndexBytes = 17;
constexpr uint16_t attributeByte = 21;
constexpr uint16_t timeWord = 22;
constexpr uint16_t dateWord = 24;
constexpr uint16_t sizeBytes = 26;
constexpr uint16_t nameBytes = 30;
constexpr uint16_t length = 43;

constexpr uint8_t extendedMarker = 0xEE;
constexpr uint16_t exactSizeBytes = 43;
constexpr uint16_t extendedLength = 51;

}  // namespace pc::kernel::search::findArea
