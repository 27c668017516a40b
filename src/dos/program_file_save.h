#pragma once
// Saving one of the program's own files (MENU.CNF, NEXT.BAT) in one step:
// afterwards the file is either the old one, untouched, or the whole new
// one, with the old file's mode and owner, a symbolic link to it kept.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "dos/fatal.h"

namespace dos {

// A save that did not happen. what() is "NAME (HOST PATH): cannot save:
// CAUSE"; a caller that goes on shows `cause` alone.
struct SaveFailed : FatalError {
    SaveFailed(const std::string& name, const std::string& why)
        : FatalError(fileInMessage(name) + ": cannot save: " + why), cause(why) {}
    std::string cause;  // the host's words ("No space left on device") or DOS's ("Access denied")
};

constexpr uint64_t keepNothing = std::numeric_limits<uint64_t>::max();

// Writes `bytes` as the file `name` (a DOS path), followed by what the old
// file holds from offset `keepFrom` on. Throws SaveFailed.
void saveFile(const std::string& name, std::string_view bytes, uint64_t keepFrom = keepNothing);

}  // namespace dos
