// DOS 4Ah: resizing the program's memory block inside conventional memory.

#include "pc/kernel/dos_error_codes.h"
#include "pc/kernel/kernel_machine.h"
#include "pc/kernel/process.h"
#include "pc/kernel/process_state.h"
#include "pc/kernel/services.h"

namespace pc::kernel {

using dosError::insufficientMemory;
using dosError::invalidBlock;

void resizeMemory(CpuRegisters& r) {
    // The program owns one block, the one that starts with its PSP.
    if (process.blockSegment == 0 || r.es != process.blockSegment) {
        r.fail(invalidBlock);
        return;
    }
    uint16_t largest = static_cast<uint16_t>(process.memoryEnd - process.blockSegment);
    if (r.bx > largest) {
        r.fail(insufficientMemory);
        r.bx = largest;
        return;
    }
    process.blockParagraphs = r.bx;
    r.carry = false;
}

void limitConventionalMemory(uint16_t topSegment) {
    if (topSegment <= process.blockSegment)
        topSegment = static_cast<uint16_t>(process.blockSegment + 1);
    process.memoryEnd = topSegment;
    process.blockParagraphs = static_cast<uint16_t>(topSegment - process.blockSegment);
    kernelMachine().pokeWord(layout::pspSegment, 0x02, topSegment);
}

}  // namespace pc::kernel
