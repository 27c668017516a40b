#pragma once
// The status of the viewed disk: the DOS facts the disk manager reads at
// each entry (release, current directory and disk, free space) and the
// status block on rows 5 to 10 that shows them with the directory's total
// and its file count.

#include <string>

namespace diskmgr {

// DOS 30h: dosRelease = major + minor / 100.
void readDosRelease();
// DOS 47h for a drive (A = 1; 0 the default drive): its current directory
// without drive and leading "\", empty at the root or when the call fails.
std::string readCurrentDirectory(int drive);
// DOS 19h: the default drive as a letter and a colon ("C:").
std::string readCurrentDisk();
// DOS 36h for viewDisk (the default drive while none is viewed): freeSpace
// = sectors per cluster x free clusters x bytes per sector, each an
// unsigned 16-bit count. A failed call or an invalid drive gives 0.
void readFreeSpace();

void drawStatusBlock();
// dosRelease without trailing zeros or point: 3.3, 3.1, 2.11, 4.
std::string releaseText();

}  // namespace diskmgr
