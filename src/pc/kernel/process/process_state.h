#pragma once
// The kernel's record of the running program: its memory block, what its
// last child left behind, and how it is replaced by another program.

#include <cstdint>

#include "pc/kernel/process/process.h"
#include "pc/kernel/process/process_child.h"
#include "pc/machine/machine.h"

namespace pc::kernel::process {

// Free memory a child program needs above the program's block (64 KiB).
constexpr uint16_t childParagraphs = 0x1000;

// The process room's record while the kernel is installed
// (host/installed.h); its start is the program's start.
struct ProcessState {
    // The program's memory block: from the PSP on, `blockParagraphs` long,
    // inside conventional memory that ends at `memoryEnd`. At the start it
    // has all of conventional memory.
    uint16_t blockSegment = layout::pspSegment;
    uint16_t blockParagraphs = layout::memoryTopSegment - layout::pspSegment;
    uint16_t memoryEnd = layout::memoryTopSegment;
    // 4Dh: how the last child ended; read once.
    ChildEnd lastChild;
    // The overlay start; empty means execv.
    ProcessReplacer replacer;
};
ProcessState& processState();

// Paragraphs free above the program's block.
inline uint16_t freeParagraphs() {
    const ProcessState& state = processState();
    uint32_t end = static_cast<uint32_t>(state.blockSegment) + state.blockParagraphs;
    return end >= state.memoryEnd ? 0 : static_cast<uint16_t>(state.memoryEnd - end);
}

}  // namespace pc::kernel::process
