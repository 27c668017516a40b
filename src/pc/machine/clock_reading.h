#pragma once
// One reading of a host's clock that serves every use of the time until it
// may be stale, so that an idle program's wake reads the clock once when
// its wait ends and once more after it has redrawn its clock, however
// often the program, the BIOS and the host ask for the time meanwhile.
//
// A reading is taken when a wait for input ends, whatever ended it, and
// otherwise when the time is needed and the reading kept is not current.
// It stays current while the program does nothing that may take time: it
// goes stale when the program works (anything that counts against idleness:
// a change to the screen, a DOS service other than the clock's, a key read,
// file I/O, a launch), since work may take any time. Once the program has
// been handed the reading, its next request for the time reads anew, so
// that a program that asks again and again without waiting (a delay by the
// clock) sees the time move. The machine's own uses (how long an idle wait
// may last, the terminal's timing) hand nothing to the program. What the
// program does between two calls to the machine is taken to be short:
// whatever can take long goes through the machine and counts as work.

#include <cstdint>

#include "pc/machine/machine.h"

namespace pc {

template <typename Reading>
class KeptReading {
  public:
    // For a use of the machine's own; `read` reads the clock.
    template <typename Read>
    const Reading& forMachine(const Machine* machine, Read&& read) {
        if (!current(machine)) take(machine, read);
        return reading_;
    }
    // For the program's request for the time, which then has this reading.
    template <typename Read>
    const Reading& forProgram(const Machine* machine, Read&& read) {
        if (!current(machine) || handedOut_) take(machine, read);
        handedOut_ = true;
        return reading_;
    }
    // A wait has ended: the reading taken now serves what follows.
    template <typename Read>
    const Reading& anew(const Machine* machine, Read&& read) {
        take(machine, read);
        return reading_;
    }

  private:
    // Without a machine (none attached yet) no reading is kept.
    bool current(const Machine* machine) const {
        return kept_ && machine != nullptr && machine->workCount() == workCount_;
    }
    template <typename Read>
    void take(const Machine* machine, Read& read) {
        reading_ = read();
        kept_ = true;
        handedOut_ = false;
        workCount_ = machine != nullptr ? machine->workCount() : 0;
    }

    Reading reading_{};
    bool kept_ = false;
    bool handedOut_ = false;
    uint64_t workCount_ = 0;  // the machine's, when the reading was taken
};

}  // namespace pc
