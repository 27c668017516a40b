/*
 * Hands out references into the one installed FilesState record, so callers read and change shared
 * state.
 */
#include "pc/kernel/files/files_state.h"

#include "pc/kernel/host/installed.h"

namespace pc::kernel::files {

FileTable& fileTable() {
    return host::Installed<FilesState>::record().fileTable;
}

LeftoverSweep& leftoverSweep() {
    return host::Installed<FilesState>::record().leftoverSweep;
}

}  // namespace pc::kernel::files
