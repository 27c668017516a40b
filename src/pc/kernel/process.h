#pragma once
// The running program as DOS sees it: its program segment prefix, its
// memory block in 640 KiB of conventional memory, its end, and the start of
// another program in its place.

#include <cstdint>
#include <string>

#include "pc/machine/machine.h"

namespace pc::kernel {

// Builds the PSP of the program at pc::layout::pspSegment, gives it all of
// conventional memory and forgets any earlier child's return code; the
// process replacer goes back to execv. Called by the kernel's install.
void setUpProcess(Machine& machine);
// Back to the start value (no PSP, no block, execv as the replacer); called
// by the kernel's uninstall.
void resetProcess();

// DOS 4Ch ends the program with pc::ProgramTerminated (pc/machine/program_terminated.h).

// Starts the host executable that `dosPath` names (resolved against the
// current drive and directory, as "DIALO.EXE") in this process's place,
// with the name in the PSP's first FCB (PSP:5Dh, eight characters, trailing
// blanks dropped) as its first argument. The terminal is restored first.
// Returns only when the start failed, with the DOS error code: 2 the file
// is gone, 5 it is no executable, 8 memory is too short for it, 11 the host
// cannot run its format. (A stand-in replacer that returns without setting
// errno gives 0.)
int replaceProcess(const std::string& dosPath);

// A machine with less conventional memory: memory ends at `topSegment`
// (above the PSP), the program's block reaches it and so does the PSP's
// memory-top word. For tests of the memory limits.
void limitConventionalMemory(uint16_t topSegment);

// Writes bytes to the console as DOS does for 09h: through the BIOS
// teletype, in light grey.
void writeConsole(const std::string& bytes);

}  // namespace pc::kernel
