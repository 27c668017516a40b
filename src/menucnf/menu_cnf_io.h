#pragma once
// File helpers of the MENU.CNF reader.

#include "dos/program_files.h"

namespace menucnf {

// Whether MENU.CNF exists in the current directory. Asks fileExists, but
// leaves the field text and key text it works in as they were. A search
// that failed for another reason than "not found" (a disk error, already
// shown on row 3) is no answer: it stops the program with a FatalError, so
// no one takes the file for absent and writes over it.
bool menuFileExists();

// Closes a file on the way out of a failure; a second failure there adds
// nothing to the first and is dropped.
void closeQuietly(dos::ProgramFile& file) noexcept;

}  // namespace menucnf
