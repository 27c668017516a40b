/*
 * Works out, for each of the 256 CP437 codes, the bytes that show it on the terminal and whether
 * they belong to the alternate character set. fillGlyphTable tries the best source first: the code
 * itself for printable ASCII, UTF-8 where the locale has it, otherwise the alternate set for box
 * pieces and iconv for the rest. Whatever a source cannot show in one column falls back to
 * nearestAscii. The locale must be set beforehand, since the width test depends on it.
 */
#include "pc/terminal/terminal_glyphs.h"

#include <iconv.h>

#include <cwchar>
#include <optional>
#include <string_view>

#include "pc/machine/cp437.h"

namespace pc::terminal {

namespace {

constexpr uint8_t firstBoxPiece = 179, lastBoxPiece = 218;

// wcwidth gives -1 for a character the locale cannot print, 0 for a combining one and 2 for a wide
// one; all are refused, because ScreenWriter::put counts one column for each glyph.
bool oneColumn(char32_t glyph) {
    return wcwidth(static_cast<wchar_t>(glyph)) == 1;
}

bool isUtf8(const std::string& codeset) {
    return codeset == "UTF-8" || codeset == "utf-8" || codeset == "UTF8" || codeset == "utf8";
}

// Converts glyphs into the locale's character set.
class Converter {
  public:
    // iconv_open takes the target first. For an unknown codeset it returns -1: convert then gives
    // empty strings, and the destructor must not close it.
    explicit Converter(const std::string& codeset) : cd_(iconv_open(codeset.c_str(), "UTF-8")) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The glyph in the locale's bytes; empty when it has no such character,
    // or only as bytes a terminal would take for controls.
    std::string convert(uint8_t code) const {
        if (!valid()) return {};
        std::string in = cp437GlyphUtf8(code);
        char out[16];
        char* inPlace = in.data();
        size_t inLeft = in.size();
        char* outPlace = out;
        size_t outLeft = sizeof out;
        // The descriptor is shared by all glyphs, and a failed conversion can leave it shifted;
        // this puts it back in its initial state.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &inPlace, &inLeft, &outPlace, &outLeft) == static_cast<size_t>(-1) ||
            inLeft != 0)
            return {};
        // A shifting character set ends in its initial state.
        if (iconv(cd_, nullptr, nullptr, &outPlace, &outLeft) == static_cast<size_t>(-1)) return {};
        std::string bytes(out, static_cast<size_t>(outPlace - out));
        // Shift sequences are checked too, so a set that needs ESC to reach a character is turned
        // down here and the caller uses ASCII.
        for (unsigned char b : bytes)
            if (b < 0x20 || b == 0x7F) return {};
        // A single byte 80-9F is a C1 control in an 8-bit set.
        if (bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) >= 0x80 &&
            static_cast<unsigned char>(bytes[0]) < 0xA0)
            return {};
        return bytes;
    }

  private:
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t cd_;
};

}  // namespace

// Maps a box piece to its VT100 line-drawing letter by the directions its lines take, so double
// and mixed lines become single ones. Code 201 has index 22, down and right, which gives 'l', the
// same as 218. Other codes give 0, which callers test as false.
char lineDrawingOf(uint8_t code) {
    // The lines each piece has, from 179: up, down, left, right.
    enum : uint8_t { up = 1, down = 2, left = 4, right = 8 };
    // Indexed by code minus 179, so the order matters. An entry left out at the end would be 0 and
    // come out as 'n'.
    static constexpr uint8_t arms[lastBoxPiece - firstBoxPiece + 1] = {
        up | down,                 // 179 │
        up | down | left,          // 180 ┤
        up | down | left,          // 181 ╡
        up | down | left,          // 182 ╢
        down | left,               // 183 ╖
        down | left,               // 184 ╕
        up | down | left,          // 185 ╣
        up | down,                 // 186 ║
        down | left,               // 187 ╗
        up | left,                 // 188 ╝
        up | left,                 // 189 ╜
        up | left,                 // 190 ╛
        down | left,               // 191 ┐
        up | right,                // 192 └
        up | left | right,         // 193 ┴
        down | left | right,       // 194 ┬
        up | down | right,         // 195 ├
        left | right,              // 196 ─
        up | down | left | right,  // 197 ┼
        up | down | right,         // 198 ╞
        up | down | right,         // 199 ╟
        up | right,                // 200 ╚
        down | right,              // 201 ╔
        up | left | right,         // 202 ╩
        down | left | right,       // 203 ╦
        up | down | right,         // 204 ╠
        left | right,              // 205 ═
        up | down | left | right,  // 206 ╬
        up | left | right,         // 207 ╧
        up | left | right,         // 208 ╨
        down | left | right,       // 209 ╤
        down | left | right,       // 210 ╥
        up | right,                // 211 ╙
        up | right,                // 212 ╘
        down | right,              // 213 ╒
        down | right,              // 214 ╓
        up | down | left | right,  // 215 ╫
        up | down | left | right,  // 216 ╪
        up | left,                 // 217 ┘
        down | right,              // 218 ┌
    };
    if (code < firstBoxPiece || code > lastBoxPiece) return 0;
    switch (arms[code - firstBoxPiece]) {
        case up | down:
            return 'x';
        case left | right:
            return 'q';
        case down | right:
            return 'l';
        case down | left:
            return 'k';
        case up | right:
            return 'm';
        case up | left:
            return 'j';
        case up | down | right:
            return 't';
        case up | down | left:
            return 'u';
        case down | left | right:
            return 'w';
        case up | left | right:
            return 'v';
        // Only the four crossings, 197, 206, 215 and 216, get here.
        default:
            return 'n';
    }
}

char nearestAscii(uint8_t code) {
    if (code >= 0x20 && code < 0x7F) return static_cast<char>(code);
    // Must come before the tables: corners, tees and crossings all become '+', while plain lines
    // keep their direction.
    if (char line = lineDrawingOf(code)) return line == 'x' ? '|' : line == 'q' ? '-' : '+';
    // 00-1F, then 7F-FF (the box pieces B3-DA are the lines above).
    static constexpr std::string_view low = " oov****oooo+dd*><|!PS_|^v><L-^v";
    static constexpr std::string_view high =
        "^"                                         // 7F ⌂
        "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"          // 80-9F
        "aiounNao?--?\?!<>###"                      // A0-B2
        "++++++++++++++++++++++++++++++++++++++++"  // B3-DA
        "#####"                                     // DB-DF
        "aBGpSsutFOOd8fen=+><()/~o..vn2# ";         // E0-FF
    static_assert(low.size() == 0x20 && high.size() == 0x100 - 0x7F);
    return code < 0x20 ? low[code] : high[code - 0x7F];
}

GlyphTable glyphTable(const std::string& codeset,
                      const std::function<std::string(char)>& alternateCharacter) {
    GlyphTable table;
    fillGlyphTable(table, codeset, alternateCharacter);
    return table;
}

void fillGlyphTable(GlyphTable& table, const std::string& codeset,
                    const std::function<std::string(char)>& alternateCharacter) {
    const bool utf8 = isUtf8(codeset);
    // Opened once for the whole table and only outside UTF-8; the last branch below, the one place
    // that uses it, is reached only then.
    std::optional<Converter> converter;
    if (!utf8) converter.emplace(codeset);
    // An int, because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int c = 0; c < 256; ++c) {
        auto code = static_cast<uint8_t>(c);
        Glyph& glyph = table[code];
        glyph.alternate = false;
        char32_t unicode = cp437Glyph(code);
        if (code >= 0x20 && code < 0x7F) {
            glyph.bytes = std::string(1, static_cast<char>(code));
        } else if (utf8) {
            glyph.bytes =
                oneColumn(unicode) ? cp437GlyphUtf8(code) : std::string(1, nearestAscii(code));
        } else if (char line = lineDrawingOf(code)) {
            // Box pieces do not go through iconv, even if the locale's set has them. When the
            // callback has no byte for the letter, the flag stays false and ASCII is used: 196
            // asks for 'q' and falls back to '-'.
            glyph.bytes = alternateCharacter(line);
            glyph.alternate = !glyph.bytes.empty();
            if (!glyph.alternate) glyph.bytes = std::string(1, nearestAscii(code));
        } else {
            // Empty stands for every refusal alike: a wrong width, no converter, no such
            // character, or bytes that are controls.
            std::string own = oneColumn(unicode) ? converter->convert(code) : std::string();
            glyph.bytes = own.empty() ? std::string(1, nearestAscii(code)) : own;
        }
    }
}

}  // namespace pc::terminal
