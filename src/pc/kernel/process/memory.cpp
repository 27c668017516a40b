// DOS 4Ah: resizing the program's memory block inside conventional memory.

#include "pc/kernel/host/kernel_machine.h"
#include "pc/kernel/process/process.h"
#include "pc/kernel/process/process_state.h"
#include "pc/machine/dos_codes.h"

namespace pc::kernel::process {

DosResult resizeMemory(uint16_t blockSegment, uint16_t paragraphs, uint16_t& largest) {
    // The program owns one block, the one that starts with its PSP.
    if (processState().blockSegment == 0 || blockSegment != processState().blockSegment)
        return DosError::invalidBlock;
    largest = static_cast<uint16_t>(processState().memoryEnd - processState().blockSegment);
    if (paragraphs > largest) return DosError::insufficientMemory;
    processState().blockParagraphs = paragraphs;
    return done;
}

void limitConventionalMemory(uint16_t topSegment) {
    if (topSegment <= processState().blockSegment)
        topSegment = static_cast<uint16_t>(processState().blockSegment + 1);
    processState().memoryEnd = topSegment;
    processState().blockParagraphs =
        static_cast<uint16_t>(topSegment - processState().blockSegment);
    host::kernelMachine().pokeWord(layout::pspSegment, psp::memoryTopWord, topSegment);
}

}  // namespace pc::kernel::process
