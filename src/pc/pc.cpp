#include "pc/pc.h"

#include <csignal>
#include <memory>
#include <stdexcept>
#include <utility>

#include "pc/bios/bios.h"
#include "pc/kernel/files/files.h"
#include "pc/kernel/kernel.h"
#include "pc/machine/program_terminated.h"

namespace pc {

namespace {

std::unique_ptr<Machine> current;

void noAction(int) {}

// A handler that does nothing leaves the failing write with its error
// (EFBIG, EPIPE) as ignoring the signal would, but unlike an ignored signal
// it does not pass on to the programs this one starts.
void catchWriteSignals() {
    for (int signal : {SIGXFSZ, SIGPIPE}) {
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        if (now.sa_handler != SIG_DFL || (now.sa_flags & SA_SIGINFO)) continue;
        struct sigaction action {};
        action.sa_handler = noAction;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

// Switches the PC off when the program's run ends, however it ends.
struct PoweredOn {
    PoweredOn(Host& host, const BootOptions& options) { boot(host, options); }
    ~PoweredOn() { shutdown(); }
    PoweredOn(const PoweredOn&) = delete;
    PoweredOn& operator=(const PoweredOn&) = delete;
};

}  // namespace

void boot(Host& host, const BootOptions& options) {
    shutdown();
    catchWriteSignals();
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
    current->host().detach(*current);
    current.reset();
}

bool hostPathOf(const std::string& dosPath, std::filesystem::path& hostPath) {
    return kernel::files::hostPathOf(dosPath, hostPath);
}

[[gnu::hot]] Machine& machine() {
    if (!current) throw std::logic_error("the PC is not switched on");
    return *current;
}

HostProgram booted(std::function<int()> program) {
    return [program = std::move(program)](Host& host, bool monochrome) {
        BootOptions options;
        options.monochrome = monochrome;
        PoweredOn on(host, options);
        try {
            return program();
        } catch (const ProgramTerminated& end) {
            return static_cast<int>(end.returnCode);
        }
    };
}

}  // namespace pc
