#pragma once
// DOS's calls on drives, on plain arguments: the work of INT 21h 0Eh, 19h,
// 36h and 47h (int21.cpp reads their registers). Drives count from 0 = A:,
// except where a call takes DOS's number of a drive, 0 = the default drive
// and 1 = A: (driveFromDosNumber, paths.h).

#include <optional>
#include <string>

#include "pc/kernel/drives/disk_geometry.h"
#include "pc/machine/dos_result.h"

namespace pc::kernel::drives {

// 0Eh: makes `drive` the default drive; an invalid drive is ignored, as DOS
// does. Returns how many drive letters there are (AL).
uint8_t selectDisk(int drive);

// 19h: the default drive.
int currentDisk();

// 36h: the free space of drive `dosDriveNumber` as DOS's fields hold it, or
// nothing for an invalid drive. DOS has no error code for 36h: a drive the
// host cannot measure reads as invalid too (after INT 24h when that is a
// critical error).
std::optional<DiskGeometry> freeSpace(int dosDriveNumber);

// 47h: the current directory of drive `dosDriveNumber` without drive and
// leading backslash ("DIR\SUB", "" at the root), at most 63 characters.
// Fails with invalid drive.
DosResult currentDirectory(int dosDriveNumber, std::string& text);

}  // namespace pc::kernel::drives
