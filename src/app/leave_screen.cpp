#include "app/leave_screen.h"

#include "dos/bios_calls.h"
#include "dos/call_interrupt.h"
#include "dos/dos_registers.h"

namespace app {

namespace {

// INT 10h 0Fh: video mode 7 is the monochrome adapter.
bool monochromeAdapter() {
    dos::DosRegisters& r = dos::regs;
    r.interruptNumber = 0x10;
    r.ah = 0x0F;
    dos::callInterrupt(r.dosStatus, r.interruptNumber, r.es, r.si, r.di, r.ah, r.al, r.bh, r.bl,
                       r.ch, r.cl, r.dh, r.dl);
    return (r.al & 0xFF) == 7;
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
