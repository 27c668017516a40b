#include "pc/pc.h"

#include <memory>
#include <stdexcept>

#include "pc/bios/bios.h"
#include "pc/kernel/files.h"
#include "pc/kernel/kernel.h"

namespace pc {

namespace {
std::unique_ptr<Machine> current;
}

void boot(Host& host, const BootOptions& options) {
    shutdown();
    current = std::make_unique<Machine>(host, options.monochrome);
    bios::install(*current, options.lpt1);
    kernel::KernelOptions k;
    k.drives = options.drives;
    k.workingDirectory = options.workingDirectory;
    kernel::install(*current, k);
}

void shutdown() {
    if (!current) return;
    kernel::uninstall();
    bios::uninstall();
    current.reset();
}

bool hostPathOf(const std::string& dosPath, std::filesystem::path& hostPath) {
    return kernel::hostPathOf(dosPath, hostPath);
}

Machine& machine() {
    if (!current) throw std::logic_error("the PC is not switched on");
    return *current;
}

}  // namespace pc
