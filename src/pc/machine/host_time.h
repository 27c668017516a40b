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

// One reading of the host's real-time clock.
struct ClockReading {
    std::time_t seconds = 0;
    long nanoseconds = 0;
};
ClockReading readRealTimeClock();

// The time run from one reading to a later one; none when the clock was
// set back in between, so that a time reckoned by adding these never goes
// back (a deadline a few milliseconds off stays a few milliseconds off).
std::chrono::nanoseconds timeBetween(ClockReading earlier, ClockReading later);

// The host's local clock as a program that shows the time reads it, a few
// times a second. The time-zone conversion (localtime_r) runs once a
// minute, at the first reading of each minute; within the minute the
// seconds are added to the minute's start. A zone changes its offset on a
// minute boundary, so the sums stay right across it; a reading before the
// minute kept (the clock set back) is converted anew. A change of TZ during
// the run is not followed.
class LocalClock {
  public:
    // The local time of a moment; localtime_r unless told otherwise.
    using Conversion = std::tm (*)(std::time_t moment);
    static std::tm localTimeOf(std::time_t moment);

    explicit LocalClock(Conversion convert = localTimeOf) : convert_(convert) {}

    // The real-time clock read once.
    HostTime now() { return at(readRealTimeClock()); }
    // The date and time of a reading of the real-time clock.
    HostTime at(std::time_t seconds, long nanoseconds);
    HostTime at(ClockReading reading) { return at(reading.seconds, reading.nanoseconds); }

  private:
    Conversion convert_;
    bool known_ = false;
    std::time_t minuteStart_ = 0;  // the moment the minute kept began
    std::tm minute_{};             // its local date and time
};

// The host of a PC that needs a clock and nothing else: no screen, no
// keyboard (the runner's DOS, a command-line tool's file I/O).
class ClockOnlyHost : public Host {
  public:
    HostTime now() override { return clock_.now(); }
    std::optional<Input> nextInput(std::chrono::milliseconds wait) override;

  private:
    LocalClock clock_;
};

}  // namespace pc
