#pragma once
// What the status word of a DOS request says, by name. The words are DOS's
// own and stay as they are in the register set's dosStatus and in
// runProgram's status; code reads and writes them only through these names.
//
// dosStatus after callInterrupt and callDos:
//   255       the call succeeded
//   256 + n   DOS failed it with error n (AL), not reported yet
//   0 to 12   a critical error abandoned it; the value is its code
// and after showDosError has reported DOS error n: the bare n.
//
// runProgram's status:
//   0         the program was loaded, ran and ended
//   1 to 255  the memory block could not be resized: that DOS error
//   256 + n   DOS's load and execute failed with error n

#include <cstdint>
#include <optional>

#include "pc/machine/dos_codes.h"

namespace dos {

using pc::CriticalError;
using pc::DosError;

class DosStatus {
  public:
    // A status word as a field holds it, and back: the fields stay the
    // 16-bit words callInterrupt takes by reference.
    constexpr DosStatus(int16_t word) : word_(word) {}
    constexpr operator int16_t() const { return word_; }

    // The words of a DOS request.
    static constexpr DosStatus success() { return DosStatus(successWord); }
    static constexpr DosStatus failed(DosError error) {
        return DosStatus(static_cast<int16_t>(errorBase + pc::codeOf(error)));
    }
    static constexpr DosStatus critical(CriticalError error) {
        return DosStatus(static_cast<int16_t>(pc::codeOf(error)));
    }
    static constexpr DosStatus reported(DosError error) {
        return DosStatus(static_cast<int16_t>(pc::codeOf(error)));
    }

    // The words of runProgram.
    static constexpr DosStatus programRan() { return DosStatus(0); }
    static constexpr DosStatus resizeFailed(DosError error) { return reported(error); }
    static constexpr DosStatus executeFailed(DosError error) { return failed(error); }

    constexpr bool isSuccess() const { return word_ == successWord; }
    // DOS error `error`, not yet reported (or a failed execute).
    constexpr bool is(DosError error) const { return word_ == failed(error).word_; }
    // The DOS error of a failure not yet reported; none for a success, a
    // critical error or a code already reported.
    constexpr std::optional<DosError> dosError() const {
        if (word_ <= errorBase || word_ > errorBase + 0xFF) return std::nullopt;
        return static_cast<DosError>(word_ - errorBase);
    }
    // "File not found" and "Path not found": callDos lets both pass without
    // a word, and each caller says what they mean to it.
    constexpr bool isNotFound() const {
        return is(DosError::fileNotFound) || is(DosError::pathNotFound);
    }

  private:
    static constexpr int16_t successWord = 255;
    static constexpr int16_t errorBase = 256;
    int16_t word_;
};

}  // namespace dos
