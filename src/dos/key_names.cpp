/*
 * Turns a BIOS key into text whose length tells its kind: none 0, ordinary 1, extended 2.
 */
#include "dos/key_names.h"

namespace dos {

[[gnu::hot]] std::string keyText(std::optional<BiosKey> key) {
    if (!key) return {};
    if (keys::isExtended(*key)) return {'\0', static_cast<char>(keys::scanOf(*key))};
    return std::string(1, static_cast<char>(keys::asciiOf(*key)));
}

}  // namespace dos
