#pragma once
// DOS's calls on directories and file names, on plain arguments: the work
// of INT 21h 3Ah, 3Bh, 41h and 56h (int21.cpp reads their registers), for
// any caller in the kernel. Paths are DOS paths as a program hands them
// over (drive letter, per-drive current directory, 8.3 names or aliases;
// paths.h); each call is done or fails with the DOS error DOS gives.
//
// A DOS device name (NUL, CON, PRN, LPT1, AUX: device_names.h) is no
// directory (changeDirectory: path not found) and is never removed,
// deleted or renamed (access denied), whatever host entry bears its name.
// Host failures DOS treats as critical errors go through INT 24h first
// (host_errors.h); the program's handler may throw out of the call.

#include <string>

#include "pc/machine/dos_result.h"

namespace pc::kernel::files {

// 3Ah: removes an empty directory. Path not found when it is missing;
// access denied for a file, a drive's root, or a directory that is not
// empty; removing current directory when it is the current directory of
// any drive.
DosResult removeDirectory(const std::string& dosPath);

// 3Bh: makes the directory its drive's current directory (the host working
// directory follows for the default drive). Path not found when it is
// missing or no directory.
DosResult changeDirectory(const std::string& dosPath);

// 41h: deletes a file. File not found when it is missing, a directory or
// a hidden file (names/directory_listing.h: isHiddenName); access denied for a read-only file and
// for anything but a regular file (devices, FIFOs, sockets).
DosResult deleteFile(const std::string& dosPath);

// 56h: renames a file or directory, within its drive (not same device
// otherwise). A file may move to another directory; a directory keeps its
// place. File not found for a hidden file; access denied when the new name
// exists or is a hidden file's, for a drive's root, and for a directory
// that holds a drive's current directory.
DosResult renameFile(const std::string& fromDosPath, const std::string& toDosPath);

}  // namespace pc::kernel::files
