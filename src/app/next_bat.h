#pragma once
// NEXT.BAT: the command lines of the chosen function for the calling batch
// file to run, each ended by CR LF, then the end-of-file byte 1Ah.

#include <string>

#include "config/configuration.h"

namespace app {

// The file's bytes: the non-empty command lines 1-7 as they stand.
std::string nextBatText(const config::MenuFunction& function);

// Writes NEXT.BAT in the current directory. The old file goes first and the
// new one is written beside it and renamed into place, so a failed write
// (a FatalError) leaves no NEXT.BAT for the batch to run.
void writeNextBat(const config::MenuFunction& function);

}  // namespace app
