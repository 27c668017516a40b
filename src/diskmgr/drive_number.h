#pragma once
// Drive numbers of disk texts such as "C:".

#include <string>

namespace diskmgr {

// The number DOS 36h and 47h take: A = 1, B = 2 ...; 0 (the default drive)
// for an empty text.
int driveNumberOf(const std::string& disk);

}  // namespace diskmgr
