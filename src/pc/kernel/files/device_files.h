#pragma once
// The DOS devices as files: what opening, reading, writing and closing one
// does. Each call is done or fails with a DOS error.
//
//   NUL        writes vanish, reads give nothing (the end of the file at once)
//   CON        writes go to the console, through the BIOS teletype as 09h
//              does; reading is refused with 5: this machine's keyboard is
//              the program's, there is no console input stream to read
//   PRN, LPT1  the printer (pc/bios/printer.h): the first open starts a
//              print job, the last close ends it; reading is refused with 5
//   AUX, COM1-COM4  there is no serial port: every open is refused with 5
//   LPT2, LPT3 there is no printer port of that number: refused with 5
//   CLOCK$     the date and time are the host's: refused with 5
//
// The printer not ready is a critical error, as DOS reports it for a
// character device: INT 24h is raised with AH bit 7 set (not a disk), bit 3
// (fail allowed) and, for a write or close, bit 0; DI = 2 "not ready".
// When the handler returns, the open, write or close fails with 83 (fail on
// INT 24h); a handler that throws leaves the call through its exception.
// The printer's calls fail for no other reason.

#include <string>
#include <string_view>

#include "pc/kernel/names/device_names.h"

namespace pc::kernel::files {

DosResult openDevice(names::Device device, bool writing);
DosResult readDevice(names::Device device, std::string& into);
DosResult writeDevice(names::Device device, std::string_view bytes);
DosResult closeDevice(names::Device device);

}  // namespace pc::kernel::files
