#pragma once
// Reading the colour number typed on the colour choice screen.

#include <optional>
#include <string>

namespace configscreens {

// The number at the start of `text` (leading blanks, an optional sign,
// decimal digits, an optional fraction; anything else ends it, and a text
// that does not start with a number counts as 0). When that number is
// greater than 0 and less than 16, the nearest whole number to it, an exact
// half going up (so 15.5 gives 16 and 0.3 gives 0); otherwise nothing.
std::optional<int> colorNumberOf(const std::string& text);

}  // namespace configscreens
