#pragma once
// The DOS call every request of the program goes through: INT 21h with the
// program's register set, and the report of unexpected failures on row 3.

#include <string>

#include "dos/dos_registers.h"

namespace doscall {

// Raises INT 21h with `regs`. "File not found", "Path not found"
// (DosStatus::isNotFound) and a search's "No more files" pass silently; any
// other failure is shown by showDosError. The caller tests regs.status().
void callDos();
// The beep, the error text on row 3 from column 30, a wait for a key, and
// the message cleared again. A DOS error's dosStatus becomes
// DosStatus::reported(the error), the bare code.
void showDosError();
// The same report for a failure of the program's own ("Printer not ready").
void showErrorText(const std::string& message);

}  // namespace doscall
