#pragma once
// UTF-8, as the host writes names and terminals send text: one character
// at a time, with what is no character told apart from what is cut short.

#include <cstddef>
#include <string_view>

namespace pc {

struct Utf8Step {
    enum class Kind {
        character,   // `code`, from `length` bytes
        invalid,     // `length` bytes that are no character (1 for a stray byte)
        incomplete,  // the text ends inside a sequence; `length` bytes of it so far
    };
    Kind kind = Kind::invalid;
    char32_t code = 0;
    size_t length = 1;
};

// The character that `text` (not empty) begins with. Overlong forms,
// surrogates and codes beyond Unicode are invalid, their whole sequence; a
// sequence broken off by a byte that cannot continue it is invalid up to
// that byte.
Utf8Step decodeUtf8(std::string_view text);

}  // namespace pc
