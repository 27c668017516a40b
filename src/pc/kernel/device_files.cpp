#include "pc/kernel/device_files.h"

#include "pc/bios/printer.h"
#include "pc/kernel/dos_error_codes.h"
#include "pc/kernel/host_errors.h"
#include "pc/kernel/process.h"

namespace pc::kernel {

using dosError::accessDenied;

int openDevice(Device device, bool writing) {
    switch (device) {
        case Device::Nul:
            return 0;
        case Device::Console:
            return writing ? 0 : accessDenied;
        case Device::Printer:
            if (!writing) return accessDenied;
            return bios::openPrinter() ? 0 : deviceNotReady(false);
        case Device::None:
        case Device::Aux:
            break;
    }
    return accessDenied;
}

int readDevice(Device device, std::string& into) {
    into.clear();
    return device == Device::Nul ? 0 : accessDenied;
}

int writeDevice(Device device, std::string_view bytes) {
    switch (device) {
        case Device::Nul:
            return 0;
        case Device::Console:
            writeConsole(std::string(bytes));
            return 0;
        case Device::Printer:
            return bios::printBytes(bytes) ? 0 : deviceNotReady(true);
        case Device::None:
        case Device::Aux:
            break;
    }
    return accessDenied;
}

int closeDevice(Device device) {
    if (device == Device::Printer && !bios::closePrinter()) return deviceNotReady(true);
    return 0;
}

}  // namespace pc::kernel
