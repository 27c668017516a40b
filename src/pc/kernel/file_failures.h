#pragma once
// How the kernel's file API records a failure: the DOS error it returns and
// the words lastErrorText gives for it.

#include <string>

#include "pc/machine/dos_codes.h"

namespace pc::kernel {

// The words of a DOS error as the file API's messages say them.
std::string dosWords(DosError error);
// A refusal of the kernel's own (no host call failed): `words`, or the
// error's own words when there are none.
DosError refuse(DosError error, const std::string& words = "");
// A failed host call: the host's words, and the DOS error (after INT 24h
// for a critical error).
DosError hostFailed(int errnoValue, int drive, bool writing);

}  // namespace pc::kernel
