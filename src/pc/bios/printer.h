#pragma once
// The printer on LPT1 and where its output goes: the sink named by
// TORVA_LPT1.
//
//   a file name   the printed bytes are added to the end of that host file
//                 (created when missing; a relative name counts from the
//                 directory the machine started in)
//   |command      the bytes go to the standard input of `/bin/sh -c command`
//   "" (empty)    there is no printer: it is never ready
//   not set       a pipe into `lp` when `lpstat -d` names a default
//                 destination, else no printer
//
// One print job runs from the printer's first open to its last close: the
// file is opened, or the command started, when the job starts, and closed,
// or its input closed and the command waited for, when it ends, so the
// print system sees one job. The printer is not ready when there is no
// sink, the command cannot be started or ends with a status other than 0,
// or the file cannot be opened or written. Bytes are collected in a buffer
// of the printer's and handed to the sink in blocks, so a failing sink may
// show only at a later write or at the end of the job.
//
// The printer cannot hang the machine: a sink that takes no bytes for
// TORVA_LPT1_TIMEOUT seconds (default 30; a fraction is allowed), or a
// command that has not ended that long after its last byte, is not ready.
// The command is then ended (SIGTERM to it and what it started, SIGKILL two
// seconds later) and waited for. While the printer waits, the machine's
// timer ticks on (timer_tick.h).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "pc/bios/printer_commands.h"

namespace pc::bios {

struct PrinterState {
    // The sink setting; nullopt when TORVA_LPT1 is not set.
    std::optional<std::string> sink;
    std::chrono::milliseconds timeout{30000};  // TORVA_LPT1_TIMEOUT
    // From SIGTERM to SIGKILL of a command that does not end (a test makes it short).
    std::chrono::milliseconds killGrace{2000};
    int users = 0;  // opens of the printer not yet closed
    int file = -1;  // the file sink of the running job
    PipedCommand command;
    std::string pending;  // bytes not yet handed to the sink
    bool failed = false;  // the running job's sink failed
};
inline PrinterState printer;

// Takes the sink setting (nullopt: TORVA_LPT1 from the environment) and
// TORVA_LPT1_TIMEOUT; ends a job left running.
void setUpPrinter(const std::optional<std::string>& sink);

// The timeout a TORVA_LPT1_TIMEOUT text gives: seconds above 0 (up to a
// day), else the default of 30.
std::chrono::milliseconds printerTimeoutOf(const char* text);
// Ends a job left running and forgets the setting.
void resetPrinter();

// Opens the printer; the first open starts a job. False: not ready (no job started).
bool openPrinter();
// False: not ready (the bytes are lost).
bool printBytes(std::string_view bytes);
// Closes the printer; the last close ends the job. False: not ready.
bool closePrinter();

}  // namespace pc::bios
