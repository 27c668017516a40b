#pragma once
// The free space of the viewed disk, as the status block shows it.

namespace diskmgr {

// DOS 36h for viewDisk (the default drive while none is viewed): freeSpace
// = sectors per cluster x free clusters x bytes per sector, each an
// unsigned 16-bit count. A failed call or an invalid drive gives 0.
void readFreeSpace();

}  // namespace diskmgr
