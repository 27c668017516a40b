#pragma once
// The printer on LPT1 as the print command reaches it: the DOS device is
// opened, written and closed through the program's file calls, and one
// open-to-close is one print job. Each call says whether the printer took
// it; a printer that is not ready (no printer, a sink that fails) makes one
// of them fail.

#include <string_view>

#include "dos/program_files.h"
#include "state/records.h"

namespace diskmgr::commands {

struct PrinterPort {
    dos::ProgramFile device;  // open while a job runs
};
void resetPrinterPort();
inline PrinterPort printerPort = state::registered<PrinterPort>(resetPrinterPort);

// Starts a print job; false when the printer is not ready.
bool openPrinter();
// False when the printer did not take the bytes.
bool printBytes(std::string_view bytes);
// Ends the job; false when the printer failed on it. The device is closed either way.
bool closePrinter();

}  // namespace diskmgr::commands
