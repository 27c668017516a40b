#include "dos/dos_clock.h"

#include "dos/dos_registers.h"
#include "pc/machine/registers.h"
#include "pc/pc.h"

namespace dos {

namespace {

// Straight to INT 21h: reading the clock can raise no critical error and
// must not disturb the program's DOS register set.
pc::CpuRegisters ask(uint8_t function) {
    pc::CpuRegisters r;
    r.setAh(function);
    pc::machine().interrupt(interruptVector::dos, r);
    return r;
}

}  // namespace

DosDate getDate() {
    pc::CpuRegisters r = ask(dosFunction::getDate);
    return DosDate{r.cx, r.dh(), r.dl()};
}

[[gnu::hot]] DosTime getTime() {
    pc::CpuRegisters r = ask(dosFunction::getTime);
    return DosTime{r.ch(), r.cl(), r.dh(), r.dl()};
}

}  // namespace dos
