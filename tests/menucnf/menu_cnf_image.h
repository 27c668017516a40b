#pragma once
// Test helpers: MENU.CNF files built byte by byte, with the record layout
// written out here once more so the tests check the program's layout
// rather than repeat it.

#include <cstdint>
#include <string>

namespace config_test {

constexpr size_t recordBytes = 128;
constexpr size_t wholeFileBytes = 43 * recordBytes;

// Offset of field (1-4) of record (1-43).
constexpr size_t offsetOf(int record, int field) {
    return static_cast<size_t>(record - 1) * recordBytes + static_cast<size_t>(field - 1) * 32;
}

// A file of 43 blank records.
inline std::string blankImage() {
    return std::string(wholeFileBytes, ' ');
}

inline void putBytes(std::string& image, size_t at, const std::string& bytes) {
    image.replace(at, bytes.size(), bytes);
}

inline void putWord(std::string& image, size_t at, int value) {
    image[at] = static_cast<char>(value & 0xFF);
    image[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

inline std::string word(int value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

inline std::string padded(const std::string& text, size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

}  // namespace config_test
