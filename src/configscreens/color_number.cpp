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
    bool fractionNonZero = false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        bool first = true;
        while (i < text.size() && isDigit(text[i])) {
            if (first) firstFractionDigit = text[i] - '0';
            if (text[i] != '0') fractionNonZero = true;
            first = false;
            ++i;
        }
    }

    // The range test comes first, on the number as typed: 0 < number < 16.
    bool positive = !negative && (whole > 0 || fractionNonZero);
    if (!positive || whole >= 16) return std::nullopt;
    return static_cast<int>(whole) + (firstFractionDigit >= 5 ? 1 : 0);
}

}  // namespace configscreens
