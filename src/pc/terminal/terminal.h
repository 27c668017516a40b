#pragma once
// Runs a program of the emulated PC on the real terminal.

#include <functional>

namespace pc::terminal {

// Checks that standard input and output are a terminal that terminfo knows
// (else one line "<programName>: ..." on stderr and status 1, nothing
// drawn), boots the PC on it (monochrome when the terminal has no colours
// or NO_COLOR is set; drives from the environment) and runs `program`.
// Returns its status. A std::exception escaping it restores the terminal,
// prints "<programName>: <what>" on stderr and gives 1. On every way out,
// signals included, the terminal is back in its normal mode with the
// normal cursor, the screen showing what the program last showed.
int runOnTerminal(const char* programName, const std::function<int()>& program);

}  // namespace pc::terminal

namespace pc {
using terminal::runOnTerminal;
}
