/*
 * Counts and measures text by first bytes alone: DOS text is one byte a character and needs no
 * scan.
 */
#include "diskmgr/commands/text_characters.h"

#include <algorithm>

namespace diskmgr::commands {

size_t characterCount(std::string_view text, bool utf8) {
    if (!utf8) return text.size();
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !continuesCharacter(c); }));
}

size_t bytesOfCharacters(std::string_view text, size_t n, bool utf8) {
    if (!utf8) return std::min(n, text.size());
    size_t at = 0;
    for (size_t started = 0; at < text.size(); ++at) {
        if (continuesCharacter(text[at])) continue;
        // Stops only at the first byte of character n + 1, so character n keeps its continuing
        // bytes: "éa" with n = 1 gives 2.
        if (started == n) break;
        ++started;
    }
    return at;
}

}  // namespace diskmgr::commands
