#pragma once
// The general interrupt call: raises an interrupt with the fields of a
// register set and catches the critical errors DOS raises meanwhile.

#include <cstdint>

namespace dos {

// Raises `interruptNumber` with the given fields as registers (DS is the
// program's data segment). On success the fields take the registers'
// values and dosStatus stays as the caller set it; a DOS error (carry)
// sets dosStatus to DosStatus::failed(the code); a critical error abandons
// the call, writes no field back and sets it to DosStatus::critical(the code).
void callInterrupt(int16_t& dosStatus, int16_t& interruptNumber, uint16_t& es, uint16_t& si,
                   uint16_t& di, int16_t& ah, int16_t& al, int16_t& bh, int16_t& bl, int16_t& ch,
                   int16_t& cl, int16_t& dh, int16_t& dl);

}  // namespace dos
