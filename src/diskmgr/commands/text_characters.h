#pragma once
// The characters of a read of a text line (text_file.h): each byte of DOS
// text, each whole character of UTF-8 text. A read that is UTF-8 is valid
// UTF-8 throughout, so its characters are told by their first bytes.

#include <string_view>

namespace diskmgr::commands {

// A byte that continues a UTF-8 character (10xxxxxx) rather than starting one.
inline bool continuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t characterCount(std::string_view text, bool utf8);
// The bytes of the first `n` characters of `text` (all of it when it holds fewer).
size_t bytesOfCharacters(std::string_view text, size_t n, bool utf8);

}  // namespace diskmgr::commands
