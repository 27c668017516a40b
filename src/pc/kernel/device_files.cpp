/*
 * Opens, reads, writes and closes DOS character devices, each call choosing its action from the
 * Device value it is given. NUL accepts every operation, reading as empty and swallowing writes,
 * while the console and the printer refuse reads. Printer work goes through the BIOS printer
 * calls, where a false result becomes a device-not-ready error. No record of open devices is kept
 * here, so the caller tracks them.
 */
#include "pc/kernel/device_files.h"

#include "pc/bios/printer.h"
#include "pc/kernel/host_errors.h"
#include "pc/kernel/process.h"

namespace pc::kernel {

DosResult openDevice(Device device, bool writing) {
    switch (device) {
        case Device::Nul:
            return done;
        case Device::Console:
            if (!writing) return DosError::accessDenied;
            return done;
        case Device::Printer:
            if (!writing) return DosError::accessDenied;
            if (!bios::openPrinter()) return deviceNotReady(false);
            return done;
        case Device::None:
        case Device::Serial:
        case Device::OtherPrinter:
        case Device::Clock:
            break;
    }
    return DosError::accessDenied;
}

// The text is cleared before the device is checked, so a refused read leaves it empty as well.
DosResult readDevice(Device device, std::string& into) {
    into.clear();
    if (device != Device::Nul) return DosError::accessDenied;
    return done;
}

DosResult writeDevice(Device device, std::string_view bytes) {
    switch (device) {
        case Device::Nul:
            return done;
        case Device::Console:
            writeConsole(std::string(bytes));
            return done;
        case Device::Printer:
            if (!bios::printBytes(bytes)) return deviceNotReady(true);
            return done;
        case Device::None:
        case Device::Serial:
        case Device::OtherPrinter:
        case Device::Clock:
            break;
    }
    return DosError::accessDenied;
}

DosResult closeDevice(Device device) {
    if (device == Device::Printer && !bios::closePrinter()) return deviceNotReady(true);
    return done;
}

}  // namespace pc::kernel
