#pragma once
// The files room's record while the kernel is installed (host/installed.h):
// the open files, the leftover sweep's setting and the scratch name noted
// for the ending signals.

#include "pc/kernel/files/file_table.h"
#include "pc/kernel/files/leftover_sweep.h"
#include "pc/kernel/files/scratch_name.h"

namespace pc::kernel::files {

struct FilesState {
    FileTable fileTable;
    LeftoverSweep leftoverSweep;
    NotedName scratch;
};

}  // namespace pc::kernel::files
