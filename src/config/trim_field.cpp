// How a stored command line or text of record 3 is read back.

#include "config/configuration.h"

namespace config {

std::string trimField(const std::string& text) {
    // A line that begins with five blanks counts as unused, whatever follows.
    if (text.size() >= 5 && text.compare(0, 5, "     ") == 0) return "";
    // Otherwise trailing blanks go; a text of blanks only (one blank
    // included) becomes empty, any other text keeps its other characters.
    const auto last = text.find_last_not_of(' ');
    return last == std::string::npos ? "" : text.substr(0, last + 1);
}

}  // namespace config
