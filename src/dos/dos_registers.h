#pragma once
// The program-wide DOS register set that every DOS request fills and reads.

#include <cstdint>

namespace dos {

// dosStatus: 255 success; 256 + n DOS error n; 0-12 a critical-error code.
// The byte fields are held as 16-bit integers: only their low byte goes
// into the register and only the low byte is written back.
struct DosRegisters {
    int16_t dosStatus = 255;
    int16_t interruptNumber = 0;
    uint16_t es = 0, si = 0, di = 0;
    int16_t ah = 0, al = 0, bh = 0, bl = 0, ch = 0, cl = 0, dh = 0, dl = 0;
};
inline DosRegisters regs;

constexpr int16_t dosSuccess = 255;

// DX as the pair dh:dl, set to an offset in the program's data segment.
void setDx(uint16_t offset);

// Start-up: dosStatus 255, every other field 0.
void resetRegisters();

}  // namespace dos
