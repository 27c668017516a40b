/*
 * Dispatches file calls on DOS devices by kind, keeping no state here: NUL succeeds without
 * effect, the console goes to the process room's output, and the printer to the BIOS print job.
 * The other kinds are refused with access denied.
 */
#include "pc/kernel/files/device_files.h"

#include "pc/bios/printer.h"
#include "pc/kernel/host/host_errors.h"
#include "pc/kernel/host/kernel_machine.h"
#include "pc/kernel/process/process.h"

namespace pc::kernel::files {

DosResult openDevice(names::Device device, bool writing) {
    switch (device) {
        case names::Device::Nul:
            return done;
        case names::Device::Console:
            if (!writing) return DosError::accessDenied;
            return done;
        case names::Device::Printer:
            if (!writing) return DosError::accessDenied;
            // The argument false marks a failure that is no write, even though the device is being
            // opened for writing; writeDevice and closeDevice pass true.
            if (!bios::openPrinter()) return host::deviceNotReady(false);
            return done;
        case names::Device::None:
        case names::Device::Serial:
        case names::Device::OtherPrinter:
        case names::Device::Clock:
            break;
    }
    return DosError::accessDenied;
}

DosResult readDevice(names::Device device, std::string& into) {
    // Cleared before the check, so a refused read also leaves the caller with an empty string.
    into.clear();
    if (device != names::Device::Nul) return DosError::accessDenied;
    return done;
}

DosResult writeDevice(names::Device device, std::string_view bytes) {
    switch (device) {
        case names::Device::Nul:
            return done;
        case names::Device::Console:
            process::writeConsole(host::kernelMachine(), std::string(bytes));
            return done;
        case names::Device::Printer:
            if (!bios::printBytes(bytes)) return host::deviceNotReady(true);
            return done;
        case names::Device::None:
        case names::Device::Serial:
        case names::Device::OtherPrinter:
        case names::Device::Clock:
            break;
    }
    return DosError::accessDenied;
}

DosResult closeDevice(names::Device device) {
    // The && keeps closePrinter from running for other devices, whose close has nothing to do and
    // succeeds.
    if (device == names::Device::Printer && !bios::closePrinter())
        return host::deviceNotReady(true);
    return done;
}

}  // namespace pc::kernel::files
