/*
 * Picks the plainest TOML form that can hold a text: a bare key, then a literal string, then a
 * basic string with escapes. Keys that can't be bare take the same path as strings.
 */
#include "menutext/toml_writing.h"

#include <cstdint>
#include <cstdio>

namespace menutext {

namespace {

bool isControl(char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
    // characters without the cast.
    const auto byte = static_cast<uint8_t>(c);
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string tomlString(std::string_view text) {
    bool literal = true;
    for (char c : text)
        if (c == '\'' || isControl(c)) literal = false;
    if (literal) return "'" + std::string(text) + "'";
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (isControl(c)) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04X",
                          static_cast<unsigned>(static_cast<uint8_t>(c)));
            out += code;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string tomlKey(std::string_view name) {
    // An empty name can't be bare and comes out as ''.
    bool bare = !name.empty();
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            bare = false;
    return bare ? std::string(name) : tomlString(name);
}

}  // namespace menutext
