/*
 * Reads the delay strictly as decimal digits; a sign, a space or a unit gives the default.
 */
#include "pc/terminal/escape_delay.h"

#include "pc/terminal/key_decoder.h"

namespace pc::terminal {

namespace {

constexpr long longestDelay = 10'000;

}  // namespace

std::chrono::milliseconds escapeDelayFrom(const char* setting) {
    if (setting == nullptr || *setting == '\0') return KeyDecoder::escapeDelay;
    long ms = 0;
    for (const char* c = setting; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return KeyDecoder::escapeDelay;
        ms = ms * 10 + (*c - '0');
        // Tested after each digit, so ms stays at or below 100009 and a long number cannot
        // overflow.
        if (ms > longestDelay) return KeyDecoder::escapeDelay;
    }
    return std::chrono::milliseconds(ms);
}

}  // namespace pc::terminal
