#pragma once
// INT 10h: cursor, scrolling and character output on page 0 of the text screen.

#include "pc/machine/machine.h"

namespace pc::bios {

void videoService(Machine& machine, CpuRegisters& r);

}  // namespace pc::bios
