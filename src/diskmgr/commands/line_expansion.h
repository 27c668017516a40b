#pragma once
// A read of a text line made ready for the screen or the printer.

#include <string>

namespace diskmgr::commands {

// Character by character, k being the length built so far: a TAB becomes
// 9 - (k mod 8) blanks (so the length becomes 8 x (k div 8) + 9); the codes
// 7, 8, 10, 11, 12 and 28 to 31 are dropped; every other code is kept as it
// is, and the screen shows it as its glyph.
std::string expandLine(const std::string& line);

}  // namespace diskmgr::commands
