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

inline constexpr int functionCount = 20;

// The version word at the start of record 1; where every other field
// stands is in its row (menu_cnf_fields.h).
inline constexpr size_t versionAt = 0;

// Offset of field `field` (1-4) of record `record` (1-43) in the file.
constexpr size_t fieldAt(int record, int field) {
    return static_cast<size_t>(record - 1) * recordLength +
           static_cast<size_t>(field - 1) * fieldLength;
}

// The first of the two records of menu function `f` (1-20).
constexpr int firstRecordOf(int function) {
    return 2 * function + 2;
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
