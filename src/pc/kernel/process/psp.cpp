// The program segment prefix DOS builds for a starting program, and the
// record of the program it starts (process_state.h).

#include "pc/kernel/host/installed.h"
#include "pc/kernel/process/process.h"
#include "pc/kernel/process/process_state.h"
#include "pc/machine/dos_codes.h"
#include "pc/machine/interrupts.h"

namespace pc::kernel::process {

namespace {

// The instructions of the PSP's two calls.
constexpr uint8_t intOpcode = 0xCD;
constexpr uint8_t retfOpcode = 0xCB;

// A default FCB as DOS leaves it when the command line has no parameter:
// drive 0 (the default drive) and a blank name and extension.
void blankFcb(Machine& machine, uint16_t offset) {
    machine.pokeByte(layout::pspSegment, offset, 0);
    machine.writeBytes(layout::pspSegment, static_cast<uint16_t>(offset + 1), std::string(11, ' '));
}

}  // namespace

ProcessState& processState() {
    return host::Installed<ProcessState>::record();
}

void buildPsp(Machine& machine) {
    using layout::pspSegment;
    for (uint16_t i = 0; i < psp::length; ++i) machine.pokeByte(pspSegment, i, 0);
    // INT 20h at the start, as every PSP begins.
    machine.pokeByte(pspSegment, psp::terminateCall, intOpcode);
    machine.pokeByte(pspSegment, psp::terminateCall + 1, interruptVector::terminate);
    machine.pokeWord(pspSegment, psp::memoryTopWord, layout::memoryTopSegment);
    // The DOS call gate: INT 21h, RETF.
    machine.pokeByte(pspSegment, psp::dosCallGate, intOpcode);
    machine.pokeByte(pspSegment, psp::dosCallGate + 1, interruptVector::dos);
    machine.pokeByte(pspSegment, psp::dosCallGate + 2, retfOpcode);
    blankFcb(machine, psp::firstFcb);
    blankFcb(machine, psp::secondFcb);
    // An empty command tail: count 0, then the carriage return.
    machine.pokeByte(pspSegment, psp::commandTail, 0);
    machine.pokeByte(pspSegment, psp::commandTail + 1, 0x0D);
}

}  // namespace pc::kernel::process
