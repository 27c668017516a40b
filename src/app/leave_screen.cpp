#include "app/leave_screen.h"

#include "dos/bios_calls.h"
#include "dos/call_interrupt.h"
#include "dos/dos_registers.h"

namespace app {

namespace {

// INT 10h 0Fh, the BIOS's video mode: the monochrome adapter has a mode of its own.
bool monochromeAdapter() {
    dos::DosRegisters& r = dos::regs;
    r.interruptNumber = dos::interruptVector::video;
    r.ah = dos::videoFunction::getVideoMode;
    dos::callInterrupt(r.dosStatus, r.interruptNumber, r.es, r.si, r.di, r.ah, r.al, r.bh, r.bl,
                       r.ch, r.cl, r.dh, r.dl);
    return (r.al & 0xFF) == dos::videoMode::monochromeText;
}

}  // namespace

void endProgram() {
    dos::setCursorPosition(22, 1);
    if (monochromeAdapter()) {
        dos::setCursorShape(11, 12);
    } else {
        dos::setCursorShape(6, 7);
    }
}

}  // namespace app
