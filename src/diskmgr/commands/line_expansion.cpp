/*
 * Turns one read into display text, expanding tabs and dropping some control codes, while counting
 * characters rather than bytes.
 */
#include "diskmgr/commands/line_expansion.h"

#include "diskmgr/commands/text_characters.h"

namespace diskmgr::commands {

namespace {

constexpr unsigned char tab = 9;

bool dropped(unsigned char c) {
    return c == 7 || c == 8 || c == 11 || c == 12 || (c >= 28 && c <= 31);
}

}  // namespace

std::string expandLine(const TextRead& read) {
    std::string expanded;
    expanded.reserve(read.text.size());
    size_t characters = 0;
    for (char ch : read.text) {
        const auto c = static_cast<unsigned char>(ch);
        // Continuation bytes are copied uncounted, so a multi-byte character advances the tab
        // position by one.
        if (read.utf8 && continuesCharacter(ch)) {
            expanded.push_back(ch);
        } else if (c == tab) {
            // After 3 characters a tab adds 6 blanks, making 9; after 8 it adds 9, making 17.
            const size_t blanks = 9 - characters % 8;
            expanded.append(blanks, ' ');
            characters += blanks;
        } else if (!dropped(c)) {
            expanded.push_back(ch);
            ++characters;
        }
    }
    return expanded;
}

}  // namespace diskmgr::commands
