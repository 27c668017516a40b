#pragma once
// The PC's timer tick as a program sees it: INT 1Ch, the user timer tick,
// which the BIOS raises about 18 times a second while it waits on a device
// (the printer taking its bytes, or finishing a job), and the screen shown
// after each, so that a program that hooks the vector keeps its screen
// alive (a running clock) through a wait of any length. No handler: the
// vector returns at once.

#include <chrono>
#include <cstdint>

namespace pc::bios {

constexpr std::chrono::milliseconds timerTickInterval{55};

// Raises INT 1Ch on the installed machine, then shows its screen.
void timerTick();

// Calls timerTick each time another interval has passed since the last.
class TimerTicks {
  public:
    TimerTicks() : next_(std::chrono::steady_clock::now() + timerTickInterval) {}
    void due();

  private:
    std::chrono::steady_clock::time_point next_;
};

}  // namespace pc::bios
