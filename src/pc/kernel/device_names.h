#pragma once
// The DOS devices reachable by name: NUL, CON, PRN, AUX and LPT1. As on
// DOS, such a name stands for its device in every directory, in any case,
// with any extension and with or without a trailing colon ("nul",
// "C:\SAVE\NUL.TXT", "prn:", "Lpt1.doc"); a host file of that name cannot
// be reached, created, deleted or renamed through DOS.

#include <string_view>

#include "pc/kernel/dos_result.h"

namespace pc::kernel {

enum class Device {
    None,     // an ordinary file name
    Nul,      // NUL
    Console,  // CON
    Printer,  // PRN and LPT1
    Aux,      // AUX (no serial port on this machine)
};

// The device one path component stands for.
Device deviceOfName(std::string_view name);

// The device the last component of a DOS path names. A device name counts
// only where the drive and the directories before it exist: otherwise the
// DOS error comes back (invalid drive, path not found). Any other path is
// done with Device::None, without a look at the disk.
DosResult deviceOfPath(std::string_view dosPath, Device& device);

}  // namespace pc::kernel
