#include "configscreens/color_number.h"

#include <cctype>

namespace configscreens {

namespace {

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::optional<int> colorNumberOf(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // Whole part, held exactly up to a bound far above the range that matters.
    constexpr long bound = 1000;
    long whole = 0;
    while (i < text.size() && isDigit(text[i])) {
        if (whole < bound) whole = whole * 10 + (text[i] - '0');
        ++i;
    }
    int firstFractionDigit = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        bool first = true;
        while (i < text.size() && isDigit(text[i])) {
            if (first) firstFractionDigit = text[i] - '0';
            first = false;
            ++i;
        }
    }

    // Rounded first, then tested: only the colours 1 to 15 are taken.
    long rounded = whole + (firstFractionDigit >= 5 ? 1 : 0);
    if (negative || rounded < 1 || rounded > 15) return std::nullopt;
    return static_cast<int>(rounded);
}

}  // namespace configscreens
