/*
 * Escapes and prefixes a message for stderr and adds the newline itself.
 */
#include "signon/complaint.h"

#include <iostream>

#include "pc/machine/printable_text.h"

namespace signon {

void complain(const std::string& message) {
    std::cerr << "torva-signon: " << pc::printableText(message) << '\n';
}

}  // namespace signon
