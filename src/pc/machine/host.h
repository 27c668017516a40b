#pragma once
// What the emulated PC needs of the world around it: a clock, a keyboard,
// somewhere to show the screen and a speaker. The terminal and the headless
// test machine each provide one.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

namespace pc {

class Machine;

// Local wall-clock time as the PC's real-time clock would give it.
struct HostTime {
    int year = 1980, month = 1, day = 1;
    int weekday = 0;  // 0 = Sunday
    int hour = 0, minute = 0, second = 0, hundredths = 0;
    // Past the hundredth, 0-9,999: the host clock's finer reading, which
    // only the machine's own waits use.
    int microseconds = 0;
};

// A BIOS key: scan code in the high byte, ASCII (0 for extended keys) in the low.
using BiosKey = uint16_t;

// What the mouse reported: a button pressed or released, or the wheel
// turned, over a cell of the 80 x 25 screen (0-based).
struct MouseEvent {
    enum class Kind : uint8_t { press, release, wheelUp, wheelDown };
    // The buttons as the mouse driver numbers them. A release of anyButton
    // (the old report form does not say which) lets go of every button held.
    static constexpr int leftButton = 0, rightButton = 1, middleButton = 2, anyButton = -1;

    Kind kind = Kind::press;
    int button = leftButton;
    int row = 0, column = 0;
    // The wheel's steps that came one after the other, at once, as one report.
    int steps = 1;

    bool operator==(const MouseEvent&) const = default;
};

// What came from the keyboard or the mouse, one at a time.
using Input = std::variant<BiosKey, MouseEvent>;

// The wait for a key of a program that shows nothing that time changes:
// as long as it takes.
inline constexpr std::chrono::milliseconds untilAKey = std::chrono::milliseconds::max();

class Host {
  public:
    virtual ~Host() = default;

    // Called once the machine exists, before the program runs; and when the
    // PC is switched off, after the program's last change to it.
    virtual void attach(Machine& machine) { (void)machine; }
    virtual void detach(Machine& machine) { (void)machine; }

    // The local time the program asks for (DOS's date and time).
    virtual HostTime now() = 0;
    // The time for the BIOS's own reckoning (how long an idle wait may
    // last). A host that keeps its clock's reading (clock_reading.h) gives
    // the reading kept without handing it to the program.
    virtual HostTime nowForWait() { return now(); }

    // The next key typed or mouse report, in the order they came (one
    // stream: a key that came after a click comes after it), waiting at
    // most `wait` for one (zero: only look; untilAKey: no limit). Called by
    // the BIOS whenever its buffer is empty and the program asks for a key;
    // the host shows the screen before it looks.
    virtual std::optional<Input> nextInput(std::chrono::milliseconds wait) = 0;

    // Whether the mouse is reported: the BIOS has a mouse driver only then.
    // Asked when the BIOS is installed.
    virtual bool mousePresent() { return false; }

    // Bring the visible screen up to date with video memory now.
    virtual void present() {}

    virtual void beep() {}

    // A child program takes over the terminal, and gives it back.
    virtual void suspend() {}
    virtual void resume() {}
};

// The hand-over between an outside world and the PC: the world (the
// terminal, say) makes its host and hands it, with the kind of display it
// can show, to code that boots the PC on it and runs a program there. The
// result is the program's exit status.
using HostProgram = std::function<int(Host& host, bool monochrome)>;

}  // namespace pc
