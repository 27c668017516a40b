#include "diskmgr/commands/screen_glyphs.h"

#include <cstdint>
#include <optional>

#include "pc/machine/cp437.h"
#include "pc/machine/utf8.h"

namespace diskmgr::commands {

namespace {

constexpr uint8_t house = 127;  // the glyph of DEL

// The PC code that shows `c` on the screen. Codes 1 to 31 and 127 are
// pictures (☺, ♪, ⌂ ...) in video memory, so these glyphs have a code too.
std::optional<uint8_t> pcCode(char32_t c) {
    if (c < 0x80) return static_cast<uint8_t>(c);
    if (auto code = pc::cp437FromUnicode(c)) return code;
    for (uint8_t code = 1; code < 32; ++code)
        if (pc::cp437Glyph(code) == c) return code;
    if (pc::cp437Glyph(house) == c) return house;
    return std::nullopt;
}

}  // namespace

std::string pcCharacters(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const pc::Utf8Step step = pc::decodeUtf8(utf8.substr(at));
        const std::optional<uint8_t> code =
            step.kind == pc::Utf8Step::Kind::character ? pcCode(step.code) : std::nullopt;
        text.push_back(code ? static_cast<char>(*code) : noGlyph);
        at += step.length;
    }
    return text;
}

}  // namespace diskmgr::commands
