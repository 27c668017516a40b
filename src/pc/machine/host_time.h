#pragma once
// A host's local time as the PC's clock gives it, and the host of a PC
// that needs nothing else.

#include <chrono>
#include <ctime>
#include <optional>

#include "pc/machine/host.h"

namespace pc {

// The date and time of `local` (as localtime_r gives it), with `hundredths`
// of a second. A leap second (60) reads as 59: the PC's clock knows none.
HostTime hostTimeOf(const std::tm& local, int hundredths = 0);

// The host of a PC that needs a clock and nothing else: no screen, no
// keyboard (the runner's DOS, a command-line tool's file I/O).
class ClockOnlyHost : public Host {
  public:
    HostTime now() override;
    std::optional<Input> nextInput(std::chrono::milliseconds wait) override;
};

}  // namespace pc
