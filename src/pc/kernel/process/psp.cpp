// The program segment prefix DOS builds for a starting program, and the
// program's memory block that starts with it.

#include "pc/kernel/process/process.h"
#include "pc/kernel/process/process_state.h"

namespace pc::kernel::process {

namespace {

constexpr uint16_t memoryTopWord = 0x02;
constexpr uint16_t firstFcb = 0x5C;
constexpr uint16_t secondFcb = 0x6C;
constexpr uint16_t commandTail = 0x80;

// A default FCB as DOS leaves it when the command line has no parameter:
// drive 0 (the default drive) and a blank name and extension.
void blankFcb(Machine& machine, uint16_t offset) {
    machine.pokeByte(layout::pspSegment, offset, 0);
    machine.writeBytes(layout::pspSegment, static_cast<uint16_t>(offset + 1), std::string(11, ' '));
}

}  // namespace

void setUpProcess(Machine& machine) {
    using layout::pspSegment;
    for (uint16_t i = 0; i < 0x100; ++i) machine.pokeByte(pspSegment, i, 0);
    // INT 20h at the start, as every PSP begins.
    machine.pokeByte(pspSegment, 0x00, 0xCD);
    machine.pokeByte(pspSegment, 0x01, 0x20);
    machine.pokeWord(pspSegment, memoryTopWord, layout::memoryTopSegment);
    // The DOS call gate at 50h: INT 21h, RETF.
    machine.pokeByte(pspSegment, 0x50, 0xCD);
    machine.pokeByte(pspSegment, 0x51, 0x21);
    machine.pokeByte(pspSegment, 0x52, 0xCB);
    blankFcb(machine, firstFcb);
    blankFcb(machine, secondFcb);
    // An empty command tail: count 0, then the carriage return.
    machine.pokeByte(pspSegment, commandTail, 0);
    machine.pokeByte(pspSegment, commandTail + 1, 0x0D);

    processState = ProcessState{};
    processState.blockSegment = pspSegment;
    processState.memoryEnd = layout::memoryTopSegment;
    processState.blockParagraphs = static_cast<uint16_t>(processState.memoryEnd - pspSegment);
}

void resetProcess() {
    processState = ProcessState{};
}

}  // namespace pc::kernel::process
