#pragma once
// The names room's record while the kernel is installed (host/installed.h):
// the drives and their current directories, the names handed out in each
// directory, and the clock of the listings' times.

#include "pc/kernel/names/directory_names.h"
#include "pc/kernel/names/local_clock.h"
#include "pc/kernel/names/paths.h"

namespace pc::kernel::names {

struct NamesState {
    DriveTable driveTable;
    NameTables nameTables;
    LocalClock localClock;
};

}  // namespace pc::kernel::names
