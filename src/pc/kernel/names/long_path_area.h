#pragma once
// The answer buffer of 7160h (get long path name), as our kernel fills it.
//
// ES:DI is DOS 7's buffer of `length` bytes: the long path and its NUL,
// and a long path that would not fit fails with 3, path not found, as a
// path DOS cannot hold. A host path can be longer than any DOS 7 path, so
// a caller that sets CH (DOS 7's flag for SUBST drives, which this machine
// does not have) to `extendedMarker` hands a buffer of `extendedLength`
// bytes instead, room for any path the host can reach.

#include <cstddef>
#include <cstdint>

namespace pc::kernel::names::longPathArea {

constexpr size_t length = 261;
constexpr uint8_t extendedMarker = 0xEE;
constexpr size_t extendedLength = 4096 + 4;  // the host's longest path, the drive and the NUL

}  // namespace pc::kernel::names::longPathArea
