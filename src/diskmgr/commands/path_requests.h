#pragma once
// The small path requests the commands share, each one DOS call through
// callDos (which shows unexpected errors itself). regs.dosStatus tells the
// outcome afterwards.

#include <string>

namespace diskmgr {

// DOS 41h, 3Ah and 3Bh for `path`; the NUL is appended.
void deleteFile(const std::string& path);
void removeDirectory(const std::string& path);
void changeDirectory(const std::string& path);
// DOS 0Eh for a disk text such as "C:" (A is drive 0).
void selectDisk(const std::string& disk);

}  // namespace diskmgr
