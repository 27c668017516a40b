/*
 * Raises the tick at most once per interval, however often a wait loop asks.
 */
#include "pc/bios/timer_tick.h"

#include "pc/bios/bios_machine.h"
#include "pc/machine/interrupts.h"

namespace pc::bios {

void timerTick() {
    Machine* machine = installedMachine();
    if (!machine) return;
    CpuRegisters r;
    machine->interrupt(interruptVector::timerTick, r);
    machine->host().present();
}

void TimerTicks::due() {
    auto now = std::chrono::steady_clock::now();
    if (now < next_) return;
    // Counted from now, so ticks missed in a long gap are dropped.
    next_ = now + timerTickInterval;
    timerTick();
}

}  // namespace pc::bios
