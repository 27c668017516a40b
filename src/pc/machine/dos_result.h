#pragma once
// What a DOS operation of the kernel comes to: done, or failed with a DOS
// error (pc/machine/dos_codes.h). An INT 21h call hands it to its caller
// as DOS does: done clears carry, a failure sets it with the code in AX.
//
//     if (DosResult failed = deleteFile(path)) ... *failed is the DosError
//     return done;                     // success
//     return DosError::accessDenied;   // failure
//
// Host errors (errno) are plain ints and never a DosResult: host_errors.h
// turns the one into the other.

#include <cstdint>
#include <optional>

#include "pc/machine/dos_codes.h"

namespace pc {

using DosResult = std::optional<DosError>;

// The result of an operation that did what was asked.
inline constexpr DosResult done = std::nullopt;

// The code AX carries for a result: 0 when done, else the DOS error code.
constexpr uint16_t codeOf(const DosResult& result) {
    return result ? codeOf(*result) : 0;
}

}  // namespace pc
