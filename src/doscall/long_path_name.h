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

// DOS 7's 714Eh for `path` (8.3 or long form, no wildcards), then 71A1h:
// the long name of that one entry, whole, in `longName` (a host name may
// hold a "\", which the long path of 7160h cannot show as a name's part);
// true when DOS found it. "File not found" and "Path not found" pass
// silently, as with 7160h; other errors are shown.
bool readLongName(const std::string& path, std::string& longName);

}  // namespace doscall
