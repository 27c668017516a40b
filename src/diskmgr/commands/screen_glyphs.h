#pragma once
// UTF-8 text as the screen shows it: in PC characters, one a character.

#include <string>
#include <string_view>

namespace diskmgr::commands {

// The character that a UTF-8 text's characters show as where they have no glyph on the PC.
constexpr char noGlyph = '?';

// Each character of `utf8` (valid UTF-8) as the PC code whose glyph it is:
// ASCII as it is, é as 82h, ─ as C4h, ☺ as 1, ⌂ as 7Fh; noGlyph for a
// character the PC cannot show.
std::string pcCharacters(std::string_view utf8);

}  // namespace diskmgr::commands
