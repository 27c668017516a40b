// The INT 21h dispatcher: one case per function the program uses; any
// other function fails with "invalid function number".

#include "pc/kernel/int21.h"

#include "pc/kernel/find_state.h"
#include "pc/kernel/services.h"
#include "pc/machine/trace.h"

namespace pc::kernel {

void int21(Machine& machine, CpuRegisters& r) {
    trace::InterruptCall traced(0x21, r);
    uint8_t function = r.ah();
    // Reading the clock is what an idle loop does (one that shows a clock);
    // everything else is work.
    if (function != 0x2A && function != 0x2C)
        machine.noteWork();
    else
        machine.noteClockRead();
    // Facts a search read may be out of date after a call that changes files.
    if (function == 0x3A || function == 0x41 || function == 0x4B || function == 0x56)
        forgetRecentListing();
    switch (function) {
        case 0x09:
            writeString(r);
            break;
        case 0x0E:
            selectDisk(r);
            break;
        case 0x19:
            getCurrentDisk(r);
            break;
        case 0x1A:
            setTransferArea(r);
            break;
        case 0x2A:
            getDate(r);
            break;
        case 0x2C:
            getTime(r);
            break;
        case 0x30:
            getVersion(r);
            break;
        case 0x36:
            getFreeSpace(r);
            break;
        case 0x3A:
            removeDirectory(r);
            break;
        case 0x3B:
            changeDirectory(r);
            break;
        case 0x41:
            deleteFile(r);
            break;
        case 0x47:
            getCurrentDirectory(r);
            break;
        case 0x4A:
            resizeMemory(r);
            break;
        case 0x4B:
            execute(r);
            break;
        case 0x4C:
            terminate(r);
            break;
        case 0x4D:
            getReturnCode(r);
            break;
        case 0x4E:
            findFirst(r);
            break;
        case 0x4F:
            findNext(r);
            break;
        case 0x56:
            renameFile(r);
            break;
        default:
            r.fail(1);
            break;
    }
}

}  // namespace pc::kernel
