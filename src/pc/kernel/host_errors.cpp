/*
 * Maps a failed host call's errno to plain DOS error numbers, sending critical ones through INT
 * 24h first. criticalErrorCode gives the value for DI or -1, and hostFailure falls back to
 * dosErrorCode on -1. Once the interrupt returns, the result is failedOnCriticalError and the
 * registers are not looked at again, so the handler's answer in AL has no effect on it.
 */
#include "pc/kernel/host_errors.h"

#include <cerrno>

#include "pc/kernel/kernel_machine.h"

namespace pc::kernel {

namespace {

// AH bits of a disk critical error.
constexpr uint8_t writeOperation = 0x01;
constexpr uint8_t directoryArea = 2 << 1;
constexpr uint8_t dataArea = 3 << 1;
constexpr uint8_t failAllowed = 0x08;
constexpr uint8_t characterDevice = 0x80;
constexpr uint16_t notReady = 2;

}  // namespace

int criticalErrorCode(int errnoValue, bool driveRoot) {
    // 0 is a real code here (write-protected), so "none" has to be -1, and callers must test for a
    // negative value, not for zero.
    switch (errnoValue) {
        case EROFS:
            return 0;
        case EIO:
            return 12;
        case ENOMEDIUM:
            return 2;
        case ENXIO:
        case ENOENT:
        case ENODEV:
            return driveRoot ? 2 : -1;
        default:
            return -1;
    }
}

uint16_t dosErrorCode(int errnoValue, bool lastPart) {
    switch (errnoValue) {
        // hostFailure passes 0 through: criticalErrorCode has no case for it and gives -1, so the
        // result is 0.
        case 0:
            return 0;
        case ENOENT:
            return lastPart ? 2 : 3;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return 3;
        case EMFILE:
        case ENFILE:
            return 4;
        case EXDEV:
            return 17;
        case ENOSPC:
        case EDQUOT:
            return 39;
        default:
            return 5;  // EACCES, EPERM, ENOTEMPTY, EEXIST, EBUSY, ...
    }
}

uint16_t hostFailure(int errnoValue, const HostContext& context) {
    int critical = criticalErrorCode(errnoValue, context.driveRoot);
    if (critical < 0) return dosErrorCode(errnoValue, context.lastPart);
    CpuRegisters r;
    // A directory write gives 0x08 | 0x04 | 0x01 = 0x0D.
    uint8_t ah = failAllowed | (context.directoryArea ? directoryArea : dataArea);
    if (context.writing) ah |= writeOperation;
    r.setAh(ah);
    r.setAl(static_cast<uint8_t>(context.drive));
    r.di = static_cast<uint16_t>(critical);
    kernelMachine().interrupt(0x24, r);
    return failedOnCriticalError;
}

uint16_t dataFailure(int errnoValue, int drive, bool writing) {
    HostContext context;
    context.drive = drive;
    context.writing = writing;
    context.directoryArea = false;
    return hostFailure(errnoValue, context);
}

uint16_t deviceNotReady(bool writing) {
    CpuRegisters r;
    // AH is 0x88, or 0x89 for a write.
    uint8_t ah = characterDevice | failAllowed;
    if (writing) ah |= writeOperation;
    r.setAh(ah);
    r.setAl(0);
    r.di = notReady;
    kernelMachine().interrupt(0x24, r);
    return failedOnCriticalError;
}

void defaultCriticalErrorHandler(CpuRegisters& r) {
    r.setAl(3);
}

}  // namespace pc::kernel
