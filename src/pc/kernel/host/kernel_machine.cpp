// The machine the kernel is installed in.

#include "pc/kernel/host/kernel_machine.h"

#include <stdexcept>

namespace pc::kernel::host {

namespace {

Machine* installed = nullptr;

}  // namespace

Machine& kernelMachine() {
    if (!installed) throw std::logic_error("DOS is not installed");
    return *installed;
}

Machine* installedMachine() {
    return installed;
}

void setKernelMachine(Machine* machine) {
    installed = machine;
}

}  // namespace pc::kernel::host
