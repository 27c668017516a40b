#pragma once
// DOS 7's long names on top of callDos.

#include <string>

namespace doscall {

// DOS 7160h (CL = 02h): the long full path of `path` (8.3 or long form) in
// `longPath`, CP437 text from DOS; true when DOS gave it. As with every
// call, "File not found" and "Path not found" (a name gone meanwhile, a
// path too long for DOS) pass silently and other errors are shown;
// dos::regs.status() tells which.
bool readLongPathName(const std::string& path, std::string& longPath);

}  // namespace doscall
