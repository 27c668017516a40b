#pragma once
// DOS's own numbers by name, for the kernel that answers a call and the
// program that makes it: the INT 21h function numbers (AH), the DOS error
// codes a failed call returns in AX, the critical-error codes DOS hands its
// INT 24h handler in the low byte of DI, and the layouts the two share in
// memory (the attribute byte of an entry, the transfer area of find first
// and find next, the answer of 7160h, the program segment prefix).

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

// The attribute byte of a directory entry: what find first asks for in CL
// and what it reports of each entry it finds.
namespace fileAttribute {

inline constexpr uint8_t readOnly = 0x01;
inline constexpr uint8_t hidden = 0x02;
inline constexpr uint8_t system = 0x04;
inline constexpr uint8_t volumeLabel = 0x08;
inline constexpr uint8_t directory = 0x10;
inline constexpr uint8_t archive = 0x20;

}  // namespace fileAttribute

// The transfer area that find first (4Eh) and find next (4Fh) fill, as our
// kernel lays it out.
//
// Bytes 0-20 hold the search (drive, template, attribute, the search's
// number and the next entry's index), then the entry found: 21 attribute,
// 22 time, 24 date, 26-29 size (FFFFFFFFh for 4 GiB and more), 30-42 the
// name ("NAME.EXT" and NUL). Nothing beyond byte 42 is ever written, unless
// the caller of 4Eh asks for the extended area by setting CH (which DOS's
// 4Eh ignores) to `extendedMarker`: then every entry that search hands out,
// from 4Eh and from its 4Fh calls, also gets its exact size as a 64-bit
// number in bytes 43-50, least significant byte first. The caller keeps 51
// bytes for the area. No register our kernel returns leaves the marker in
// CH by chance (36h keeps CX below 8000h), so a caller that never sets CH
// never gets the extended area.
namespace findArea {

inline constexpr uint16_t driveByte = 0;
inline constexpr uint16_t templateBytes = 1;
inline constexpr uint16_t searchAttributeByte = 12;
inline constexpr uint16_t searchNumberBytes = 13;
inline constexpr uint16_t nextIndexBytes = 17;
inline constexpr uint16_t attributeByte = 21;
inline constexpr uint16_t timeWord = 22;
inline constexpr uint16_t dateWord = 24;
inline constexpr uint16_t sizeBytes = 26;
inline constexpr uint16_t nameBytes = 30;
inline constexpr uint16_t nameFieldLength = 13;
inline constexpr uint16_t length = 43;

inline constexpr uint8_t extendedMarker = 0xEE;
inline constexpr uint16_t exactSizeBytes = 43;
inline constexpr uint16_t extendedLength = 51;

}  // namespace findArea

// The answer buffer of 7160h (get long path name), as our kernel fills it.
//
// ES:DI is DOS 7's buffer of `length` bytes: the long path and its NUL,
// and a long path that would not fit fails with 3, path not found, as a
// path DOS cannot hold. A host path can be longer than any DOS 7 path, so
// a caller that sets CH (DOS 7's flag for SUBST drives, which this machine
// does not have) to `extendedMarker` hands a buffer of `extendedLength`
// bytes instead, room for any path the host can reach.
namespace longPathArea {

inline constexpr uint16_t length = 261;
inline constexpr uint8_t extendedMarker = 0xEE;
inline constexpr uint16_t extendedLength =
    4096 + 4;  // the host's longest path, the drive and the NUL

}  // namespace longPathArea

// The record that DOS 7's long-name search (714Eh, 714Fh) fills at ES:DI
// for each entry it finds, 318 bytes: the attributes (a double word), the
// times of creation, last access and last change (8 bytes each: a 64-bit
// count of 100 ns since 1601 in UTC, or with SI = 1 on the call the DOS time
// and date words, time first), the size (high, then low double word), the
// long name and the 8.3 name, each ending in a NUL. The 8.3 name is empty
// when the long name is that name already.
namespace longFindRecord {

inline constexpr uint16_t attributes = 0x00;
inline constexpr uint16_t creationTime = 0x04;
inline constexpr uint16_t accessTime = 0x0C;
inline constexpr uint16_t changeTime = 0x14;
inline constexpr uint16_t sizeHigh = 0x1C;
inline constexpr uint16_t sizeLow = 0x20;
inline constexpr uint16_t longName = 0x2C;
inline constexpr uint16_t longNameLength = 260;
inline constexpr uint16_t shortName = 0x130;
inline constexpr uint16_t shortNameLength = 14;
inline constexpr uint16_t length = 0x13E;

// SI on 714Eh and 714Fh: the form of the three times.
inline constexpr uint16_t fileTimes = 0;
inline constexpr uint16_t dosTimes = 1;

}  // namespace longFindRecord

// The program segment prefix DOS builds in front of a program: the places
// of it that the kernel fills and the program reads.
namespace psp {

inline constexpr uint16_t terminateCall = 0x00;  // INT 20h
inline constexpr uint16_t memoryTopWord = 0x02;  // the segment beyond the program's block
inline constexpr uint16_t dosCallGate = 0x50;    // INT 21h, RETF
inline constexpr uint16_t firstFcb = 0x5C;       // drive byte, then 8 + 3 bytes of name
inline constexpr uint16_t firstFcbName = 0x5D;
inline constexpr uint16_t secondFcb = 0x6C;
inline constexpr uint16_t commandTail = 0x80;  // count, text, CR; the default transfer area
inline constexpr uint16_t length = 0x100;

}  // namespace psp

}  // namespace pc
