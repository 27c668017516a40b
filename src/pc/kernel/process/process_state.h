#pragma once
// The kernel's record of the running program: its memory block, what its
// last child left behind, and how it is replaced by another program.

#include <cstdint>

#include "pc/kernel/process/process.h"
#include "pc/kernel/process/process_child.h"

namespace pc::kernel::process {

// Free memory a child program needs above the program's block (64 KiB).
constexpr uint16_t childParagraphs = 0x1000;

struct ProcessState {
    // The program's memory block: from the PSP on, `blockParagraphs` long,
    // inside conventional memory that ends at `memoryEnd`.
    uint16_t blockSegment = 0;
    uint16_t blockParagraphs = 0;
    uint16_t memoryEnd = 0;
    // 4Dh: how the last child ended; read once.
    ChildEnd lastChild;
    // The overlay start; empty means execv.
    ProcessReplacer replacer;
};
inline ProcessState processState;

// Paragraphs free above the program's block.
inline uint16_t freeParagraphs() {
    uint32_t end = static_cast<uint32_t>(processState.blockSegment) + processState.blockParagraphs;
    return end >= processState.memoryEnd ? 0 : static_cast<uint16_t>(processState.memoryEnd - end);
}

}  // namespace pc::kernel::process
