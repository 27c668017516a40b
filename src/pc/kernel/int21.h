#pragma once
// INT 21h: one row per DOS function the kernel answers (int21.cpp holds
// the table and each function's register step).

#include <cstdint>
#include <span>

#include "pc/machine/machine.h"

namespace pc::kernel {

// For idle detection: reading the clock is what an idle loop does (one
// that shows a clock); every other call is work.
enum class Activity { work, clockRead };

// Whether the call may change files, so that what a search read may be out
// of date after it (find_state.h).
enum class LastSearch { keepsLastSearch, forgetsLastSearch };

struct Int21Function {
    uint8_t number;  // AH, by its name in pc::dosFunction
    // Reads the registers and the memory they point to, does the work, answers.
    void (*handler)(Machine&, CpuRegisters&);
    Activity activity;
    LastSearch lastSearch;
};

// The rows, one per number; any other number fails with invalid function.
std::span<const Int21Function> int21Functions();

// The INT 21h handler the kernel installs.
void int21(Machine& machine, CpuRegisters& r);

}  // namespace pc::kernel
