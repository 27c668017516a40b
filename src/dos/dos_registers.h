#pragma once
// The program-wide DOS register set that every DOS request fills and reads.

#include <cstdint>

#include "dos/dos_status.h"
#include "pc/machine/dos_codes.h"
#include "pc/machine/interrupts.h"
#include "state/records.h"

namespace dos {

// The INT 21h functions by name, for ah; DOS 7's long-name calls (ah =
// longNames) by name for al, and 7160h's forms for cl.
namespace dosFunction = pc::dosFunction;
namespace longNameFunction = pc::longNameFunction;
namespace pathNameForm = pc::pathNameForm;
// What DOS and the program share in memory: the attribute byte of an
// entry, the transfer area of find first and find next, the answer of
// 7160h, the program segment prefix.
namespace fileAttribute = pc::fileAttribute;
namespace findArea = pc::findArea;
namespace longPathArea = pc::longPathArea;
namespace longFindRecord = pc::longFindRecord;
namespace psp = pc::psp;

// The interrupts by number (every DOS request raises interruptVector::dos),
// and the BIOS video functions and modes.
namespace interruptVector = pc::interruptVector;
namespace videoFunction = pc::videoFunction;
namespace videoMode = pc::videoMode;

// dosStatus says how the last request ended (dos/dos_status.h).
// The byte fields are held as 16-bit integers: only their low byte goes
// into the register and only the low byte is written back.
struct DosRegisters {
    int16_t dosStatus = DosStatus::success();
    int16_t interruptNumber = 0;
    uint16_t es = 0, si = 0, di = 0;
    int16_t ah = 0, al = 0, bh = 0, bl = 0, ch = 0, cl = 0, dh = 0, dl = 0;

    DosStatus status() const { return dosStatus; }
};
// Start-up: dosStatus 255, every other field 0.
void resetRegisters();
inline DosRegisters regs = state::registered<DosRegisters>(resetRegisters);

// DX as the pair dh:dl, set to an offset in the program's data segment.
void setDx(uint16_t offset);

}  // namespace dos
