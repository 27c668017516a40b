#pragma once
// Host programs run as children of the program: the terminal is handed
// over, the child runs to its end, the terminal is taken back.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/machine/dos_result.h"
#include "pc/machine/machine.h"

namespace pc::kernel::process {

struct ChildEnd {
    uint8_t returnCode = 0;
    uint8_t endType = 0;  // 0 ended by itself, 1 stopped by a signal
};

// The host executable that `dosPath` names (resolved against the current
// drive and directory), as EXEC and the overlay start take it: done with
// `hostPath` filled; path not found for a drive that is not there, access
// denied for a root, a directory or a file the user may not execute, or
// the error of the name.
DosResult findHostProgram(const std::string& dosPath, std::filesystem::path& hostPath);

// The DOS error for the errno of a failed program start (file not found,
// access denied, insufficient memory, invalid format).
DosError startErrorOf(int errnoValue);

// Runs `program` with `argv` (argv[0] included) and waits for it, through
// the machine's child runner (pc/host/child_process.h): no shell, the
// terminal of `m` handed over meanwhile. Done with `end` filled, or the DOS error
// when the program could not be started.
DosResult runHostChild(Machine& m, const std::filesystem::path& program,
                       const std::vector<std::string>& argv, ChildEnd& end);

}  // namespace pc::kernel::process
