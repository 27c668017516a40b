#pragma once
// NEXT.BAT: the command lines of the chosen function for the calling batch
// file to run, each ended by CR LF, then the end-of-file byte 1Ah.

#include <string>

#include "config/configuration.h"

namespace app {

// The file's bytes: the non-empty command lines 1-7 as they stand.
std::string nextBatText(const config::MenuFunction& function);

// Writes NEXT.BAT in the current directory in one step (dos/program_file_save.h).
// When that fails (dos::SaveFailed, a FatalError) the old NEXT.BAT is
// removed, so the calling batch finds none to run.
void writeNextBat(const config::MenuFunction& function);

}  // namespace app
