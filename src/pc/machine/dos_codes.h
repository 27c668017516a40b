#pragma once
// DOS's own numbers by name, for the kernel that answers a call and the
// program that makes it: the INT 21h function numbers (AH), the DOS error
// codes a failed call returns in AX, and the critical-error codes DOS hands
// its INT 24h handler in the low byte of DI.

#include <cstdint>

namespace pc {

// INT 21h functions, by the number in AH.
namespace dosFunction {

inline constexpr uint8_t writeString = 0x09;          // DS:DX a "$"-terminated text
inline constexpr uint8_t selectDisk = 0x0E;           // DL = drive (0 = A)
inline constexpr uint8_t getCurrentDisk = 0x19;       // AL = drive (0 = A)
inline constexpr uint8_t setTransferArea = 0x1A;      // DS:DX = the transfer area
inline constexpr uint8_t getDate = 0x2A;              // CX year, DH month, DL day, AL weekday
inline constexpr uint8_t getTime = 0x2C;              // CH hour, CL minute, DH second, DL 1/100
inline constexpr uint8_t getVersion = 0x30;           // AL major, AH minor
inline constexpr uint8_t getFreeSpace = 0x36;         // DL = drive (0 = default)
inline constexpr uint8_t removeDirectory = 0x3A;      // DS:DX path
inline constexpr uint8_t changeDirectory = 0x3B;      // DS:DX path
inline constexpr uint8_t deleteFile = 0x41;           // DS:DX path
inline constexpr uint8_t getCurrentDirectory = 0x47;  // DL drive, DS:SI 64-byte buffer
inline constexpr uint8_t resizeMemory = 0x4A;         // ES block, BX paragraphs
inline constexpr uint8_t execute = 0x4B;              // AL = 0: load and execute
inline constexpr uint8_t terminate = 0x4C;            // AL return code
inline constexpr uint8_t getReturnCode = 0x4D;        // AL the last child's return code
inline constexpr uint8_t findFirst = 0x4E;            // DS:DX pattern, CL attributes
inline constexpr uint8_t findNext = 0x4F;             // the transfer area's search
inline constexpr uint8_t renameFile = 0x56;           // DS:DX old name, ES:DI new name
inline constexpr uint8_t longNames = 0x71;            // DOS 7's long-name calls, AL = which

}  // namespace dosFunction

// The long-name calls of 71h, by the number in AL.
namespace longNameFunction {

inline constexpr uint8_t pathName = 0x60;  // CL = the form (pathNameForm), DS:SI path, ES:DI answer
inline constexpr uint8_t findFirst =
    0x4E;  // DS:DX pattern, CL/CH attributes, SI times, ES:DI record
inline constexpr uint8_t findNext = 0x4F;   // BX handle, SI times, ES:DI record
inline constexpr uint8_t findClose = 0xA1;  // BX handle

}  // namespace longNameFunction

// The forms 7160h gives a path in, by the number in CL.
namespace pathNameForm {

inline constexpr uint8_t longPath = 0x02;  // the full path in long names

}  // namespace pathNameForm

// The error codes of DOS calls (AX with carry set; the EXEC error of a
// launch). 14 has no meaning of its own.
enum class DosError : uint8_t {
    invalidFunction = 1,
    fileNotFound = 2,
    pathNotFound = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidHandle = 6,
    memoryBlocksDestroyed = 7,
    insufficientMemory = 8,
    invalidBlock = 9,
    invalidEnvironment = 10,
    invalidFormat = 11,
    invalidAccessCode = 12,
    invalidData = 13,
    invalidDrive = 15,
    removingCurrentDirectory = 16,
    notSameDevice = 17,
    noMoreFiles = 18,
    diskFull = 39,
    failedOnCriticalError = 83,  // the INT 24h handler answered "fail"
};

constexpr uint8_t codeOf(DosError error) {
    return static_cast<uint8_t>(error);
}

// The critical-error codes (low byte of DI for INT 24h), 0 to 12.
enum class CriticalError : uint8_t {
    writeProtected = 0,
    unknownUnit = 1,
    driveNotReady = 2,
    unknownCommand = 3,
    dataError = 4,
    badRequestLength = 5,
    seekError = 6,
    unknownMedia = 7,
    sectorNotFound = 8,
    outOfPaper = 9,
    writeFault = 10,
    readFault = 11,
    generalFailure = 12,
};

constexpr uint8_t codeOf(CriticalError error) {
    return static_cast<uint8_t>(error);
}

}  // namespace pc
