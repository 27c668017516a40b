/*
 * Turns the errno of a failed host call into the DOS error the program gets, calling the INT 24h
 * handler on the way when the failure is a critical one. hostFailure asks criticalErrorOf first,
 * and dosErrorOf decides only when that has no answer, so a failure takes one path or the other.
 * dataFailure and deviceNotReady supply the details for file data and for character devices.
 * Raising the interrupt needs the kernel installed, because kernelMachine throws otherwise.
 */
#include "pc/kernel/host/host_errors.h"

#include <cerrno>

#include "pc/kernel/host/kernel_machine.h"
#include "pc/machine/interrupts.h"

namespace pc::kernel::host {

namespace {

// AH bits of a critical error.
constexpr uint8_t writeOperation = 0x01;
// The area is a two-bit number in bits 1-2: directory 2 becomes 0x04, data 3 becomes 0x06.
constexpr uint8_t directoryArea = 2 << 1;
constexpr uint8_t dataArea = 3 << 1;
constexpr uint8_t failAllowed = 0x08;
constexpr uint8_t characterDevice = 0x80;

// The INT 24h handler's answer in AL that fails the call.
constexpr uint8_t failTheCall = 3;

// Raises INT 24h with AH and AL as given and the error in DI; the call
// then fails, unless the handler throws.
DosError raiseCriticalError(uint8_t ah, uint8_t al, CriticalError error) {
    CpuRegisters r;
    r.setAh(ah);
    r.setAl(al);
    r.di = codeOf(error);
    kernelMachine().interrupt(interruptVector::criticalError, r);
    return DosError::failedOnCriticalError;
}

}  // namespace

std::optional<CriticalError> criticalErrorOf(int errnoValue, bool driveRoot) {
    switch (errnoValue) {
        case EROFS:
            return CriticalError::writeProtected;
        case EIO:
            return CriticalError::generalFailure;
        case ENOMEDIUM:
            return CriticalError::driveNotReady;
        case ENXIO:
        case ENOENT:
        case ENODEV:
            // Without driveRoot a missing name is an ordinary error, left to dosErrorOf.
            if (driveRoot) return CriticalError::driveNotReady;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

DosError dosErrorOf(int errnoValue, bool lastPart) {
    switch (errnoValue) {
        case ENOENT:
            return lastPart ? DosError::fileNotFound : DosError::pathNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return DosError::pathNotFound;
        case EMFILE:
        case ENFILE:
            return DosError::tooManyOpenFiles;
        case EXDEV:
            return DosError::notSameDevice;
        case ENOSPC:
        case EDQUOT:
            return DosError::diskFull;
        default:
            return DosError::accessDenied;  // EACCES, EPERM, ENOTEMPTY, EEXIST, EBUSY, ...
    }
}

DosError hostFailure(int errnoValue, const HostContext& context) {
    std::optional<CriticalError> critical = criticalErrorOf(errnoValue, context.driveRoot);
    if (!critical) return dosErrorOf(errnoValue, context.lastPart);
    // A write to file data gives 0x08 | 0x06 | 0x01 = 0x0F; a directory read gives 0x0C.
    uint8_t ah = failAllowed | (context.directoryArea ? directoryArea : dataArea);
    if (context.writing) ah |= writeOperation;
    return raiseCriticalError(ah, static_cast<uint8_t>(context.drive), *critical);
}

DosError dataFailure(int errnoValue, int drive, bool writing) {
    HostContext context;
    context.drive = drive;
    context.writing = writing;
    // HostContext starts as a directory access, so this must be cleared; driveRoot stays false, so
    // ENOENT comes out as fileNotFound.
    context.directoryArea = false;
    return hostFailure(errnoValue, context);
}

DosError deviceNotReady(bool writing) {
    uint8_t ah = characterDevice | failAllowed;
    if (writing) ah |= writeOperation;
    return raiseCriticalError(ah, 0, CriticalError::driveNotReady);
}

void defaultCriticalErrorHandler(CpuRegisters& r) {
    r.setAl(failTheCall);
}

}  // namespace pc::kernel::host
