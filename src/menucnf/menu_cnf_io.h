#pragma once
// File helpers of the MENU.CNF reader.

#include <string>

#include "dos/program_files.h"

namespace menucnf {

// Whether MENU.CNF exists in the current directory. Asks fileExists, but
// leaves the field text and key text it works in as they were. A search
// that failed for another reason than "not found" (a disk error, already
// shown on row 3) is no answer: it stops the program with a FatalError, so
// no one takes the file for absent and writes over it.
bool menuFileExists();

// The first 43 records of the file `name` (a DOS path) as far as it holds
// them. Only these count, so a huge file costs no more than a normal one.
// A failure stops with a FatalError naming the file.
std::string readRecords(const std::string& name);

// Closes a file on the way out of a failure; a second failure there adds
// nothing to the first and is dropped.
void closeQuietly(dos::ProgramFile& file) noexcept;

}  // namespace menucnf
