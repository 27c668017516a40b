#pragma once
// A read of a text line made ready for the screen or the printer.

#include <string>

#include "diskmgr/commands/text_file.h"

namespace diskmgr::commands {

// Character by character, k being the characters built so far: a TAB
// becomes 9 - (k mod 8) blanks (so that k becomes 8 x (k div 8) + 9); the
// codes 7, 8, 11, 12 and 28 to 31 are dropped; every other character is
// kept as it is, its bytes unchanged, and the screen shows it as its glyph.
// (A CR or an LF never reaches a read: it ends the line.)
std::string expandLine(const TextRead& read);

}  // namespace diskmgr::commands
