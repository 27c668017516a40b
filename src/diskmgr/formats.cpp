#include "diskmgr/formats.h"

#include <cmath>
#include <cstdint>

#include "diskmgr/entry_tables.h"

namespace diskmgr {

namespace {

constexpr double largestPlain = 999999999;
constexpr double largestInUnits = 99999999;  // eight digits
constexpr const char unitLetters[] = "KMGT";

// The whole number right-aligned in nine digit places with its two
// separators: 11 characters.
std::string groupedText(uint64_t value) {
    std::string s = " " + std::to_string(value);
    s = (std::string(8, ' ') + s).substr(s.size() - 1);
    const char first = value > 999999 ? ',' : ' ';
    const char second = value > 999 ? ',' : ' ';
    return s.substr(0, 3) + first + s.substr(3, 3) + second + s.substr(6, 3);
}

// The last two characters of the number's decimal text (a blank, then the digits).
std::string lastTwo(int number) {
    std::string text = " " + std::to_string(number);
    return text.substr(text.size() - 2);
}

}  // namespace

std::string formatSize(double numberToFormat) {
    const double value = numberToFormat >= 0 ? std::floor(numberToFormat) : 0;
    if (value <= largestPlain) return groupedText(static_cast<uint64_t>(value));
    double units = value;
    for (const char* letter = unitLetters; *letter != '\0'; ++letter) {
        // Dividing by a power of two is exact, so the digits shown are true.
        units = std::floor(units / 1024);
        if (units <= largestInUnits)
            return groupedText(static_cast<uint64_t>(units)).substr(1) + *letter;
    }
    return std::string(11, '*');
}

std::string formatDate(int i) {
    const auto at = static_cast<size_t>(i);
    return lastTwo(tables().fileMonths[at]) + "/" + lastTwo(tables().fileDays[at]) + "/" +
           lastTwo(tables().fileYears[at]);
}

int driveNumberOf(const std::string& disk) {
    if (disk.empty()) return 0;
    return static_cast<unsigned char>(disk[0]) - 64;
}

}  // namespace diskmgr
