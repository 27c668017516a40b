#pragma once
// Runs a program of the emulated PC on the real terminal.

#include "pc/machine/host.h"

namespace pc::terminal {

// Checks that standard input and output are a terminal that terminfo knows
// (else one line "<programName>: ..." on stderr and status 1, nothing
// drawn), takes it over and hands `program` the host that shows the PC on
// it (monochrome when the terminal has no colours or NO_COLOR is set).
// Returns the program's status. A std::exception escaping it restores the
// terminal, prints "<programName>: <what>" on stderr and gives 1. On every
// way out, signals included, the terminal is back in its normal mode with
// the normal cursor, the screen showing what the program last showed.
// Every message has its control bytes escaped. TORVA_TRACE names a file
// the trace of the run is appended to (pc/machine/trace.h).
int runOnTerminal(const char* programName, const HostProgram& program);

}  // namespace pc::terminal
