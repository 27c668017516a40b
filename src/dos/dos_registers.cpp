/*
 * Fills and resets the shared register set; setDx(0x01C0) stores dh 0x01, dl 0xC0.
 */
#include "dos/dos_registers.h"

namespace dos {

void setDx(uint16_t offset) {
    regs.dh = static_cast<int16_t>(offset >> 8);
    regs.dl = static_cast<int16_t>(offset & 0xFF);
}

void resetRegisters() {
    regs = DosRegisters{};
}

}  // namespace dos
