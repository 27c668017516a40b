#pragma once
// The start-up memory limit and the launch of a child program.

#include <cstdint>
#include <string>

namespace dos {

// The word at 0000:04F2: the program's PSP segment.
uint16_t savedPspSegment();

// The program's first step: notes the PSP, limits memory to 128 KiB from it
// (or writes "Unable to process - Not enouph memory " when less is there).
void checkMemoryAtStart();

// Resizes the memory block and runs `programPath` (ends in NUL) with the
// DOS-format command tail. `status` says how (dos/dos_status.h):
// DosStatus::programRan(), resizeFailed(error) or executeFailed(error).
void runProgram(std::string& programPath, std::string& commandTail, std::string& firstFcb,
                std::string& secondFcb, int16_t& status);

}  // namespace dos
