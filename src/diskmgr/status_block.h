#pragma once
// The status block on rows 5 to 10 of the disk manager: release, disk,
// directory, the total of the listed files, the free space, the file count.

#include <string>

namespace diskmgr {

void drawStatusBlock();
// dosRelease without trailing zeros or point: 3.3, 3.1, 2.11, 4.
std::string releaseText();

}  // namespace diskmgr
