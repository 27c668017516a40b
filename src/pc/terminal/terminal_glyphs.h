#pragma once
// The bytes that show each CP437 glyph on this terminal, in this locale.
//
// Under a UTF-8 locale every glyph goes out as its UTF-8 character (one
// column wide, else its nearest ASCII). Under any other locale:
// - the single and double box pieces come from the terminal's alternate
//   (line-drawing) set where it has one, double lines drawn single, and as
//   "+", "-" and "|" where it has none;
// - every other glyph is the locale's own character where its character
//   set has one of one column (converted with iconv), else its nearest
//   ASCII, "?" as the last resort.
// No glyph holds a control byte, so none can drive the terminal.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace pc::terminal {

struct Glyph {
    std::string bytes;
    bool alternate = false;  // a byte of the terminal's alternate set
};

using GlyphTable = std::array<Glyph, 256>;

// `codeset` is the locale's character set (nl_langinfo(CODESET));
// `alternateCharacter` gives the byte that shows a VT100 line-drawing
// character ('q', 'x', 'l' ...) in the terminal's alternate set, or empty
// when it has none. The widths come from the current locale (wcwidth).
GlyphTable glyphTable(const std::string& codeset,
                      const std::function<std::string(char)>& alternateCharacter);
// The same, made in `table` itself: the table is some 10 KiB, which a
// temporary would leave written on the stack for the rest of the run.
void fillGlyphTable(GlyphTable& table, const std::string& codeset,
                    const std::function<std::string(char)>& alternateCharacter);

// The ASCII character nearest a CP437 glyph: the letter without its accent,
// "o" for a smiley, "d" for a note, "#" for a block ...; "?" where nothing is near.
char nearestAscii(uint8_t code);

// The VT100 line-drawing character of a CP437 box piece (179-218), single or
// double: 'x' vertical, 'q' horizontal, 'l' 'k' 'm' 'j' corners, 't' 'u' 'w'
// 'v' tees, 'n' the cross; 0 for any other code.
char lineDrawingOf(uint8_t code);

}  // namespace pc::terminal
