#pragma once
// The machine the kernel is installed in, for the parts of the kernel that
// reach its memory and vectors outside an INT 21h call (the file API,
// critical errors).

#include "pc/machine/machine.h"

namespace pc::kernel::host {

// Only valid between install and uninstall.
Machine& kernelMachine();

}  // namespace pc::kernel::host
