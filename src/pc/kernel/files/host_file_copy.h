#pragma once
// Copying an open host file into a target file through the one replace
// step (file_replacement.h): the target is either the whole copy or as it
// was, never part of one, and a new target never shows under its name
// before it is whole.
//
// The bytes go with copy_file_range (the host may share or offload them),
// falling back to reads and writes of 1 MiB.

#include <sys/stat.h>

#include "pc/kernel/files/file_replacement.h"

namespace pc::kernel::files {

struct CopyFailure {
    int errnoValue = 0;    // 0: copied
    bool reading = false;  // the source failed, not the target
};

// Copies the regular file open as `from` (facts in `source`, read from its
// start) to `target` (findReplaceTarget). The copy keeps the source's
// modification time.
CopyFailure copyHostFile(int from, const struct stat& source, const ReplaceTarget& target);

}  // namespace pc::kernel::files
