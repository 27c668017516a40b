#pragma once
// The Esc delay a user sets with ESCDELAY, ncurses' own variable: the
// milliseconds a lone Esc waits for a following byte before it counts as
// Esc. Unset, empty or not a number of 0 to 10000: the decoder's default.

#include <chrono>

namespace pc::terminal {

std::chrono::milliseconds escapeDelayFrom(const char* setting);

}  // namespace pc::terminal
