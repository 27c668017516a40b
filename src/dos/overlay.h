#pragma once
// The overlay start: another program takes this one's place in the same
// process, with the same PSP, and this program does not come back.

#include <cstdint>
#include <string>

namespace dos {

// A byte of memory at segment:offset (the handover byte in the PSP).
void pokeByte(uint16_t segment, uint16_t offset, uint8_t value);

// Replaces this program by the program file `dosPath`, which receives the
// name in the PSP's first FCB as its first parameter. When the file cannot
// be started (gone, not executable, no memory) the program stops with a
// FatalError that names the file and the cause. Returns only when a stand-in
// for the process replacement took the start and came back.
void replaceProgram(const std::string& dosPath);

}  // namespace dos
