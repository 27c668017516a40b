#pragma once
// The DOS facts the disk manager reads at each entry.

#include <string>

namespace diskmgr {

// DOS 30h: dosRelease = major + minor / 100.
void readDosRelease();
// DOS 47h for a drive (A = 1; 0 the default drive): its current directory
// without drive and leading "\", empty at the root or when the call fails.
std::string readCurrentDirectory(int drive);
// DOS 19h: the default drive as a letter and a colon ("C:").
std::string readCurrentDisk();

}  // namespace diskmgr
