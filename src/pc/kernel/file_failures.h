#pragma once
// How the kernel's file API records a failure: the DOS code it returns and
// the words lastErrorText gives for it.

#include <sys/types.h>

#include <string>

namespace pc::kernel {

// The words of a DOS code as the file API's messages say them.
std::string dosWords(int code);
// A refusal of the kernel's own (no host call failed): `words`, or the
// code's own words when there are none.
int refuse(int code, const std::string& words = "");
// A directory, FIFO, device or socket where a regular file must be: 5,
// its words saying which.
int refuseNotRegular(mode_t mode);
// A failed host call: the host's words, and the DOS code (after INT 24h for
// a critical error).
int hostFailed(int errnoValue, int drive, bool writing);

}  // namespace pc::kernel
