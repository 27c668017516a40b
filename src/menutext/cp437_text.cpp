#include "menutext/cp437_text.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "pc/machine/cp437.h"
#include "pc/machine/utf8.h"

namespace menutext {

namespace {

bool isControl(uint8_t byte) {
    return byte < 0x20 || byte == 0x7F;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Whether `text` holds an escape "\xNN" at `at`.
bool escapeAt(std::string_view text, size_t at) {
    return at + 3 < text.size() && text[at] == '\\' && text[at + 1] == 'x' &&
           hexValue(text[at + 2]) >= 0 && hexValue(text[at + 3]) >= 0;
}

std::string escaped(uint8_t byte) {
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
}

// The character that starts `text` and its length in bytes; U+FFFD, one
// byte long, where no valid UTF-8 character starts.
std::pair<char32_t, size_t> firstCharacter(std::string_view text) {
    const pc::Utf8Step step = pc::decodeUtf8(text);
    if (step.kind != pc::Utf8Step::Kind::character) return {U'\uFFFD', 1};
    return {step.code, step.length};
}

std::string described(char32_t c, std::string_view utf8) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    // A control character is named by its code alone: it would not show.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return code;
    return "'" + std::string(utf8) + "' (" + code + ")";
}

// The control byte (01h-1Fh, 7Fh) whose picture on the PC's screen is `c`.
std::optional<uint8_t> controlByteShownAs(char32_t c) {
    for (uint8_t code = 1; code < 0x20; ++code)
        if (pc::cp437Glyph(code) == c) return code;
    if (pc::cp437Glyph(0x7F) == c) return uint8_t{0x7F};
    return std::nullopt;
}

// What a command line cannot hold as a typed character, since NEXT.BAT
// would take it for a line end or its end; empty for any other byte.
std::string breaksNextBat(uint8_t byte) {
    if (byte == '\n' || byte == '\r') return "a line end in NEXT.BAT";
    if (byte == 0x1A) return "the end of NEXT.BAT";
    return "";
}

}  // namespace

std::string textOfBytes(std::string_view bytes, bool commandLine) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (size_t at = 0; at < bytes.size(); ++at) {
        const auto byte = static_cast<uint8_t>(bytes[at]);
        if (isControl(byte) || (commandLine && byte == '"') ||
            (byte == '\\' && escapeAt(bytes, at)))
            text += escaped(byte);
        else
            pc::appendCp437Glyph(text, byte);
    }
    return text;
}

TextBytes bytesOfText(std::string_view text, bool commandLine) {
    TextBytes result;
    size_t at = 0;
    while (at < text.size()) {
        if (escapeAt(text, at)) {
            result.bytes.push_back(
                static_cast<char>(hexValue(text[at + 2]) * 16 + hexValue(text[at + 3])));
            at += 4;
            continue;
        }
        const auto [c, length] = firstCharacter(text.substr(at));
        std::optional<uint8_t> code;
        if (c >= 0x20 && c < 0x7F) {
            code = static_cast<uint8_t>(c);
        } else if (c >= 0x80) {
            code = pc::cp437FromUnicode(c);
            if (!code) code = controlByteShownAs(c);
        }
        if (code && commandLine && !breaksNextBat(*code).empty()) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "%02Xh", *code);
            result.problem = described(c, text.substr(at, length)) + " stands for byte " + byte +
                             ", " + breaksNextBat(*code) + "; a command line cannot hold it";
            return result;
        }
        if (!code) {
            result.problem = described(c, text.substr(at, length)) + " has no CP437 code";
            if (c < 0x20 || c == 0x7F)
                result.problem += "; write " + escaped(static_cast<uint8_t>(c)) + " for that byte";
            return result;
        }
        result.bytes.push_back(static_cast<char>(*code));
        at += length;
    }
    return result;
}

}  // namespace menutext
