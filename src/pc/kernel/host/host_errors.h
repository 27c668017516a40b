#pragma once
// Host failures as DOS reports them: an errno becomes a DOS error, and the
// conditions DOS treats as critical errors (a read-only filesystem, an I/O
// error, a drive without its medium) are raised through the INT 24h vector
// first, with AH, AL and DI as DOS sets them. When the handler returns,
// whatever it answers, the call fails with 83 "fail on INT 24h"; a handler
// that throws (the program's own) leaves the call through the exception,
// and the kernel's state stays as it was before the call.

#include <optional>

#include "pc/machine/dos_codes.h"
#include "pc/machine/registers.h"

namespace pc::kernel::host {

// What a host call was doing, for the error code and the critical-error registers.
struct HostContext {
    int drive = 0;              // 0 = A:
    bool writing = false;       // AH bit 0
    bool directoryArea = true;  // AH bits 1-2: directory (2) or data (3)
    bool lastPart = true;       // ENOENT: file not found here, else path not found
    bool driveRoot = false;     // the drive's root itself: missing means not ready
};

// The critical error an errno stands for (write-protected, not ready,
// general failure), or none when DOS would report it as an ordinary error.
std::optional<CriticalError> criticalErrorOf(int errnoValue, bool driveRoot);

// The ordinary DOS error for the errno of a failed host call (2, 3, 4, 5,
// 17, 39; access denied for any the table does not name).
DosError dosErrorOf(int errnoValue, bool lastPart);

// The DOS error a failed host call gives, raising INT 24h first when the
// failure is a critical error. May throw whatever the handler throws.
DosError hostFailure(int errnoValue, const HostContext& context);
// The same for a host call on a file's data (opening, reading, writing it)
// on `drive`.
DosError dataFailure(int errnoValue, int drive, bool writing);

// A character device that is not ready (the printer): INT 24h with AH bit 7
// set (not a disk), fail allowed, bit 0 for `writing`, and DI = 2 "not
// ready"; then 83, unless the handler throws.
DosError deviceNotReady(bool writing);

// DOS's own INT 24h handler: answers "fail" (AL = 3).
void defaultCriticalErrorHandler(CpuRegisters& r);

}  // namespace pc::kernel::host
