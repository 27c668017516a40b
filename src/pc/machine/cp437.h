#pragma once
// The PC's character set (code page 437) against Unicode: the glyph a video
// byte shows, and the byte a typed non-ASCII character stands for.

#include <cstdint>
#include <optional>
#include <string>

namespace pc {

// The glyph of a video byte: 0 and 32 are blank, 1-31 and 127 are the PC's
// pictures (smileys, arrows ...), 128-255 the accented letters, box pieces
// and symbols. Never a control character.
char32_t cp437Glyph(uint8_t code);
// The same glyph in UTF-8.
std::string cp437GlyphUtf8(uint8_t code);

// cp437Glyph(code) as UTF-8, added to the end of `out`.
void appendCp437Glyph(std::string& out, uint8_t code);

// The CP437 byte (128-255) for a typed character, if it has one. ASCII and
// the pictures of 1-31 are not looked up: they would be control bytes.
std::optional<uint8_t> cp437FromUnicode(char32_t ch);

}  // namespace pc
