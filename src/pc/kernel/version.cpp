// DOS 30h: the version this kernel reports, DOS 3.30.

#include "pc/kernel/services.h"

namespace pc::kernel {

void getVersion(CpuRegisters& r) {
    r.setAl(3);   // major
    r.setAh(30);  // minor
    r.bx = 0;     // no OEM number, no serial
    r.cx = 0;
    r.carry = false;
}

}  // namespace pc::kernel
