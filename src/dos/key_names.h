#pragma once
// The keys as the program names them: the BIOS key words, scan codes and
// control-key codes (dos::keys::f(1), dos::keys::scancode::home,
// dos::keys::ascii::escape ...), and the text a key has in the program.

#include <optional>
#include <string>

#include "pc/machine/key_codes.h"

namespace dos {

namespace keys = pc::keys;
using pc::BiosKey;

// The text of a key read from the BIOS: "" for no key, its character for
// an ordinary key, NUL and the scan code for an extended key.
std::string keyText(std::optional<BiosKey> key);

}  // namespace dos
