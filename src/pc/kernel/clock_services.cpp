// DOS date and time from the host's local clock.

#include "pc/kernel/kernel_machine.h"
#include "pc/kernel/services.h"

namespace pc::kernel {

// Each call takes one reading of the host's clock and spreads its fields over CX, DX and, for the
// weekday, AL.
void getDate(CpuRegisters& r) {
    HostTime t = kernelMachine().host().now();
    r.cx = static_cast<uint16_t>(t.year);
    r.setDh(static_cast<uint8_t>(t.month));
    r.setDl(static_cast<uint8_t>(t.day));
    r.setAl(static_cast<uint8_t>(t.weekday));
}

// A single reading keeps the four fields consistent: 13:05:09.50 gives CX=0D05h, DX=0932h.
void getTime(CpuRegisters& r) {
    HostTime t = kernelMachine().host().now();
    r.setCh(static_cast<uint8_t>(t.hour));
    r.setCl(static_cast<uint8_t>(t.minute));
    r.setDh(static_cast<uint8_t>(t.second));
    r.setDl(static_cast<uint8_t>(t.hundredths));
}

}  // namespace pc::kernel
