#pragma once
// A guard before the TOML parser: keys nested thousands of tables deep
// ("a.a.a. ... = 1") would run it out of stack. No menu text nests keys
// more than two deep, so a line with more dots in its keys than
// `maxKeyDots` is refused before it is parsed.

#include <string_view>

namespace menutext {

inline constexpr int maxKeyDots = 64;

// The first line (from 1) with more than maxKeyDots dots outside strings
// and comments; 0 when there is none.
int deepNestingLine(std::string_view text);

}  // namespace menutext
