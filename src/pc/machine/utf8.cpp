/*
 * Takes a character's length from its lead byte, folds in six bits from each byte that follows,
 * then turns down codes that the length or Unicode rules out.
 */
#include "pc/machine/utf8.h"

namespace pc {

Utf8Step decodeUtf8(std::string_view text) {
    using Kind = Utf8Step::Kind;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {Kind::character, lead, 1};
    size_t length;
    char32_t code;
    // C0 and C1 could only begin overlong forms, so they are no leads here and the overlong test
    // below needs no two-byte case.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {Kind::invalid, 0, 1};  // a stray continuation byte or an invalid lead
    }
    for (size_t i = 1; i < length; ++i) {
        if (i == text.size()) return {Kind::incomplete, 0, i};
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) return {Kind::invalid, 0, i};
        // E2 82 AC goes from 2 to 0x82 to 0x20AC.
        code = (code << 6) | (b & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return {Kind::invalid, 0, length};
    return {Kind::character, code, length};
}

}  // namespace pc
