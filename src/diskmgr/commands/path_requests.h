#pragma once
// The small path requests the commands share, each one DOS call through
// callDos (which shows unexpected errors itself). regs.status() tells the
// outcome afterwards.

#include <string>

namespace diskmgr::commands {

// DOS 41h. `path` already ends in its NUL (the delete command's deletePath).
void deleteFile(const std::string& path);
// DOS 3Ah; the NUL is appended.
void removeDirectory(const std::string& path);
// DOS 3Bh; the NUL is appended.
void changeDirectory(const std::string& path);
// DOS 0Eh for a disk text such as "C:" (A is drive 0).
void selectDisk(const std::string& disk);

}  // namespace diskmgr::commands
