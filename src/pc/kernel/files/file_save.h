#pragma once
// Writing one of the program's own files (MENU.CNF, NEXT.BAT) anew in one
// step (file_replacement.h), so that the file is either the old one or the
// whole new one, and stays the user's file: its mode, owner and group, and
// a symbolic link to it.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "pc/machine/dos_result.h"

namespace pc::kernel::files {

// Nothing of the old file is kept.
constexpr uint64_t keepNothing = std::numeric_limits<uint64_t>::max();

// Replaces the file `dosPath` names by `bytes`, followed by the old file's
// bytes from offset `keepFrom` on when the old file is longer than that. A
// symbolic link is followed to its final target, which is replaced; the
// link stays. A hard link to the old file keeps the old content.
//
// Done, or the DOS error; lastErrorText() (files.h) has the cause. Refused
// with access denied without writing anything: a directory, a device, FIFO
// or socket, a link to nothing, a file the user may not write. On every
// failure the old file is as it was and nothing new is left beside it.
DosResult saveFile(const std::string& dosPath, std::string_view bytes,
                   uint64_t keepFrom = keepNothing);

}  // namespace pc::kernel::files
