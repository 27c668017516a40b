#pragma once
// The host room's record while the kernel is installed (installed.h): the
// machine it is installed in and the fault-injection seam.

#include "pc/kernel/host/fault_injection.h"
#include "pc/machine/machine.h"

namespace pc::kernel::host {

struct HostState {
    Machine& machine;
    FaultSeam faults;
};

}  // namespace pc::kernel::host
