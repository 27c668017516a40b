#pragma once
// The running program as DOS sees it: its program segment prefix, its
// memory block in 640 KiB of conventional memory, the children it starts,
// its end, and the start of another program in its place.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/kernel/process/process_child.h"
#include "pc/machine/dos_result.h"
#include "pc/machine/machine.h"

namespace pc::kernel::process {

// Builds the PSP of the program at pc::layout::pspSegment in the machine's
// memory (the kernel's install); the program's record starts with all of
// conventional memory, no child's return code and execv as the replacer
// (process_state.h).
void buildPsp(Machine& machine);

// 4Ah: gives the program's memory block (the one that starts at its PSP,
// `blockSegment`) `paragraphs` paragraphs. Fails with invalid block for any
// other block, and with insufficient memory when conventional memory ends
// too soon; `largest` is then the most the block can have.
DosResult resizeMemory(uint16_t blockSegment, uint16_t paragraphs, uint16_t& largest);

// 4Dh: how the last child ended. DOS hands it out once: asking again gives
// return code 0, ended by itself.
ChildEnd takeChildEnd();

// DOS 4Ch ends the program with pc::ProgramTerminated (pc/machine/program_terminated.h).

// Replaces this process by another program (the overlay start of a program
// that takes the menu's place). The default calls execv and returns only on
// failure, with errno set; tests put a stand-in here.
using ProcessReplacer =
    std::function<void(const std::string& hostPath, const std::vector<std::string>& argv)>;
void setProcessReplacer(ProcessReplacer replacer);

// Starts the host executable that `dosPath` names (resolved against the
// current drive and directory, as "DIALO.EXE") in this process's place,
// with the name in the PSP's first FCB (PSP:5Dh, eight characters, trailing
// blanks dropped) as its first argument. The terminal is restored first.
// Returns only when the start failed, with the DOS error: file not found
// (the file is gone), access denied (it is no executable), insufficient
// memory (memory is too short for it), invalid format (the host cannot run
// its format). (A stand-in replacer that returns without setting errno is
// done.)
DosResult replaceProcess(const std::string& dosPath);

// A machine with less conventional memory: memory ends at `topSegment`
// (above the PSP), the program's block reaches it and so does the PSP's
// memory-top word. For tests of the memory limits.
void limitConventionalMemory(uint16_t topSegment);

// Writes bytes to the console of `m` as DOS does for 09h: through the BIOS
// teletype, in light grey.
void writeConsole(Machine& m, const std::string& bytes);

}  // namespace pc::kernel::process
