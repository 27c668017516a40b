// DOS 4Ah: resizing the program's memory block inside conventional memory.

#include "pc/kernel/kernel_machine.h"
#include "pc/kernel/process.h"
#include "pc/kernel/process_state.h"

namespace pc::kernel {

DosResult resizeMemory(uint16_t blockSegment, uint16_t paragraphs, uint16_t& largest) {
    // The program owns one block, the one that starts with its PSP.
    if (process.blockSegment == 0 || blockSegment != process.blockSegment)
        return DosError::invalidBlock;
    largest = static_cast<uint16_t>(process.memoryEnd - process.blockSegment);
    if (paragraphs > largest) return DosError::insufficientMemory;
    process.blockParagraphs = paragraphs;
    return done;
}

void limitConventionalMemory(uint16_t topSegment) {
    if (topSegment <= process.blockSegment)
        topSegment = static_cast<uint16_t>(process.blockSegment + 1);
    process.memoryEnd = topSegment;
    process.blockParagraphs = static_cast<uint16_t>(topSegment - process.blockSegment);
    kernelMachine().pokeWord(layout::pspSegment, 0x02, topSegment);
}

}  // namespace pc::kernel
