#pragma once

#include "pc/machine/machine.h"

namespace pc::kernel {

// The INT 21h handler the kernel installs.
void int21(Machine& machine, CpuRegisters& r);

}  // namespace pc::kernel
