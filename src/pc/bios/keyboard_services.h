#pragma once
// INT 16h: the keyboard buffer in the BIOS data area and the two services
// that read it, with idle detection on the empty test.

#include "pc/machine/machine.h"

namespace pc::bios {

// Sets up an empty buffer in the BIOS data area.
void initKeyboardBuffer(Machine& machine);

// Puts a key at the tail of the buffer; false when it is full (15 keys).
bool putKey(Machine& machine, BiosKey key);

void keyboardService(Machine& machine, CpuRegisters& r);

}  // namespace pc::bios
