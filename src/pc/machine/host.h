#pragma once
// What the emulated PC needs of the world around it: a clock, a keyboard,
// somewhere to show the screen and a speaker. The terminal and the headless
// test machine each provide one.

#include <chrono>
#include <cstdint>
#include <optional>

namespace pc {

class Machine;

// Local wall-clock time as the PC's real-time clock would give it.
struct HostTime {
    int year = 1980, month = 1, day = 1;
    int weekday = 0;  // 0 = Sunday
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// A BIOS key: scan code in the high byte, ASCII (0 for extended keys) in the low.
using BiosKey = uint16_t;

class Host {
public:
    virtual ~Host() = default;

    // Called once the machine exists, before the program runs.
    virtual void attach(Machine& machine) { (void)machine; }

    virtual HostTime now() = 0;

    // The next key typed, waiting at most `wait` for it (zero: only look).
    // Called by the BIOS whenever its buffer is empty and the program asks
    // for a key; the host shows the screen before it looks.
    virtual std::optional<BiosKey> nextKey(std::chrono::milliseconds wait) = 0;

    // Bring the visible screen up to date with video memory now.
    virtual void present() {}

    virtual void beep() {}

    // A child program takes over the terminal, and gives it back.
    virtual void suspend() {}
    virtual void resume() {}
};

}  // namespace pc
