#pragma once
// The DOS devices reachable by name: NUL, CON, PRN and LPT1 to LPT3, AUX
// and COM1 to COM4, CLOCK$. As on DOS, such a name stands for its device in
// every directory, in any case, with any extension and with or without a
// trailing colon ("nul", "C:\SAVE\NUL.TXT", "prn:", "Lpt1.doc"). A host
// entry of such a name is given an alias like any other name DOS cannot
// hold (dos_names.h), so that it can be reached by its alias; the device
// name itself never reaches it.

#include <string_view>

#include "pc/machine/dos_result.h"

namespace pc::kernel::names {

enum class Device {
    None,          // an ordinary file name
    Nul,           // NUL
    Console,       // CON
    Printer,       // PRN and LPT1
    Serial,        // AUX and COM1-COM4: this machine has no serial port
    OtherPrinter,  // LPT2 and LPT3: no printer port of that number
    Clock,         // CLOCK$: the date and time are the host's to set
};

// The device one path component stands for.
Device deviceOfName(std::string_view name);

// The last component of a DOS path ("C:\DIR\NAME" -> "NAME", "D:X" -> "X").
std::string_view lastComponentOf(std::string_view dosPath);

// The device the last component of a DOS path names. A device name counts
// only where the drive and the directories before it exist: otherwise the
// DOS error comes back (invalid drive, path not found). Any other path is
// done with Device::None, without a look at the disk.
DosResult deviceOfPath(std::string_view dosPath, Device& device);

}  // namespace pc::kernel::names
