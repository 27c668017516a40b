#include "signon/cp437_to_utf8.h"

#include <cstdint>

#include "pc/machine/cp437.h"

namespace signon {

std::string cp437ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Each byte as the PC shows it (code 0 a blank), but a tab stays a
        // tab: it separates words in a command as in DOS.
        const auto code = static_cast<uint8_t>(c);
        if (code == '\t')
            out.push_back('\t');
        else
            pc::appendCp437Glyph(out, code);
    }
    return out;
}

}  // namespace signon
