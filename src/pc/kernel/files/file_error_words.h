#pragma once
// The words DOS gives the file errors every message names alike.

#include <optional>
#include <string>

#include "pc/machine/dos_codes.h"

namespace pc::kernel::files {

// "File not found", "Path not found", "Too many open files", "Access
// denied"; nothing for another error, whose words differ from one message
// to another.
std::optional<std::string> fileErrorWords(DosError error);

}  // namespace pc::kernel::files
