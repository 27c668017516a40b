#pragma once
// Reading the colour number typed on the colour choice screen.

#include <optional>
#include <string>

namespace configscreens {

// The number at the start of `text` (leading blanks, an optional sign,
// decimal digits, an optional fraction; anything else ends it, and a text
// that does not start with a number counts as 0), rounded to the nearest
// whole number (an exact half going up) when that is a colour, 1 to 15;
// otherwise nothing. The rounding comes first, so 15.5 (16) and 0.3 (0)
// are refused like any other number outside the colours.
std::optional<int> colorNumberOf(const std::string& text);

}  // namespace configscreens
