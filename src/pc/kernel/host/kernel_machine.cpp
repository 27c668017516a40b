// The machine the kernel is installed in.

#include "pc/kernel/host/kernel_machine.h"

#include "pc/kernel/host/host_state.h"
#include "pc/kernel/host/installed.h"

namespace pc::kernel::host {

Machine& kernelMachine() {
    return Installed<HostState>::record().machine;
}

}  // namespace pc::kernel::host
