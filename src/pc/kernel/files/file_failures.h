#pragma once
// How the kernel's file API records a failure: the DOS error it returns and
// the words lastErrorText gives for it.

#include <sys/types.h>

#include <string>

#include "pc/machine/dos_codes.h"

namespace pc::kernel::files {

// The words of a DOS error as the file API's messages say them.
std::string dosWords(DosError error);
// A refusal of the kernel's own (no host call failed): `words`, or the
// error's own words when there are none.
DosError refuse(DosError error, const std::string& words = "");
// A directory, FIFO, device or socket where a regular file must be:
// access denied, its words saying which.
DosError refuseNotRegular(mode_t mode);
// A failed host call: the host's words, and the DOS error (after INT 24h
// for a critical error).
DosError hostFailed(int errnoValue, int drive, bool writing);

}  // namespace pc::kernel::files
