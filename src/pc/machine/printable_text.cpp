/*
 * Walks the text once and either copies each piece or hands its bytes to escape, going by ASCII
 * range first and UTF-8 decoding second.
 */
#include "pc/machine/printable_text.h"

#include <cstdint>
#include <cstdio>

#include "pc/machine/utf8.h"

namespace pc {

namespace {

void escape(std::string& out, std::string_view bytes) {
    for (char byte : bytes) {
        char text[5];
        // Four characters and the NUL fill the buffer. The cast stops a negative char from being
        // widened to FFFFFF9B.
        std::snprintf(text, sizeof text, "\\x%02X", static_cast<uint8_t>(byte));
        out += text;
    }
}

bool isC1Control(char32_t code) {
    return code >= 0x80 && code <= 0x9F;
}

}  // namespace

std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        auto c = static_cast<uint8_t>(text[at]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++at;
            continue;
        }
        if (c < 0x80) {  // a C0 control or DEL
            escape(out, text.substr(at, 1));
            ++at;
            continue;
        }
        const Utf8Step step = decodeUtf8(text.substr(at));
        const std::string_view bytes = text.substr(at, step.length);
        // U+009B is valid UTF-8 but a control, so it comes out as \xC2\x9B.
        if (step.kind == Utf8Step::Kind::character && !isC1Control(step.code))
            out.append(bytes);
        else
            escape(out, bytes);
        at += step.length;
    }
    return out;
}

}  // namespace pc
