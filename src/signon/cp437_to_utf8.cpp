#include "signon/cp437_to_utf8.h"

#include <cstdint>

#include "pc/machine/cp437.h"

namespace signon {

namespace {

void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

std::string cp437ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Each byte as the PC shows it (code 0 a blank), but a tab stays a
        // tab: it separates words in a command as in DOS.
        const auto code = static_cast<uint8_t>(c);
        appendUtf8(out, code == '\t' ? uint32_t{'\t'} : uint32_t{pc::cp437Glyph(code)});
    }
    return out;
}

}  // namespace signon
