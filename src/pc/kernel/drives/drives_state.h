#pragma once
// The drives room's record while the kernel is installed (host/installed.h):
// the last free-space answer, since a screen asks again and again while
// nothing changes.

#include <cstdint>

#include "pc/kernel/drives/disk_geometry.h"

namespace pc::kernel::drives {

struct RememberedGeometry {
    uint64_t freeBytes = 0, totalBytes = 0;
    DiskGeometry geometry;
    bool valid = false;
};

struct DrivesState {
    RememberedGeometry lastFreeSpace;
};

}  // namespace pc::kernel::drives
