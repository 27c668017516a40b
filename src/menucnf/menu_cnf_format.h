#pragma once
// The layout of MENU.CNF: 43 fixed records of 128 bytes, each four 32-byte
// fields; texts left-justified and blank-padded, integers signed 16-bit
// little-endian, single characters as one byte.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace menucnf {

inline constexpr const char* fileName = "MENU.CNF";

inline constexpr size_t recordLength = 128;
inline constexpr size_t fieldLength = 32;
inline constexpr int recordCount = 43;
inline constexpr size_t fileLength = recordLength * recordCount;  // 5,504 bytes
inline constexpr size_t labelLength = 10;

// Byte offsets inside record 1.
inline constexpr size_t versionAt = 0;
inline constexpr size_t phoneMenuShownAt = 2;
inline constexpr size_t ctrlMenuShownAt = 3;
inline constexpr size_t reservedFlagAt = 4;
inline constexpr size_t reservedNumberAt = 5;
inline constexpr size_t phoneComPortAt = 7;
inline constexpr size_t reservedLetterAt = 9;
inline constexpr size_t monitorTypeAt = 10;
inline constexpr size_t colorSlotsAt = 11;

// Offset of field `field` (1-4) of record `record` (1-43) in the file.
constexpr size_t fieldAt(int record, int field) {
    return static_cast<size_t>(record - 1) * recordLength +
           static_cast<size_t>(field - 1) * fieldLength;
}

// Offset of phone menu label `n` (1-9): three labels in each of fields 2-4 of record 2.
constexpr size_t phoneLabelAt(int n) {
    return fieldAt(2, 2 + (n - 1) / 3) + static_cast<size_t>((n - 1) % 3) * labelLength;
}

// The two records of menu function `f` (1-20): label and command lines 1-3,
// then command lines 4-7.
constexpr int firstRecordOf(int function) {
    return 2 * function + 2;
}

// Where command line `line` (1-7) of function `f` sits.
constexpr size_t commandAt(int function, int line) {
    return line <= 3 ? fieldAt(firstRecordOf(function), line + 1)
                     : fieldAt(firstRecordOf(function) + 1, line - 3);
}

// `text` cut or blank-padded to exactly `width` bytes.
inline std::string fitted(std::string_view text, size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

inline int16_t wordAt(const std::string& image, size_t at) {
    auto low = static_cast<uint8_t>(image[at]);
    auto high = static_cast<uint8_t>(image[at + 1]);
    return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

inline void putWord(std::string& image, size_t at, int16_t value) {
    auto bits = static_cast<uint16_t>(value);
    image[at] = static_cast<char>(bits & 0xFF);
    image[at + 1] = static_cast<char>(bits >> 8);
}

}  // namespace menucnf
