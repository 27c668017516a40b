#pragma once
// The headless machine's outside world, for tests: a scripted keyboard and
// mouse, a fake clock the test sets and advances, no terminal. The script
// is one stream of events in the order they come, taken one per keyboard
// poll: a key, a mouse report, "no key" for some polls, a clock step, or a
// check to run at that point. What follows without "no key" between came
// at once, as one burst. A poll that finds the script used up throws
// ScriptEnded, which ends the program run under test.

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <variant>

#include "pc/machine/clock_reading.h"
#include "pc/machine/host.h"

namespace pc::headless {

struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("the key script is used up") {}
};

class HeadlessHost : public Host {
  public:
    HeadlessHost();

    // The script.
    HeadlessHost& key(BiosKey key);
    HeadlessHost& type(std::string_view text);  // ordinary keys, one per character
    HeadlessHost& noKey(int polls = 1);
    HeadlessHost& advance(int seconds, int hundredths = 0);
    HeadlessHost& then(std::function<void()> check);
    // A click of the left button on a cell (1-based): its press and its release.
    HeadlessHost& click(int row, int column);
    HeadlessHost& mouse(MouseEvent event);
    // Steps of the wheel that came at once.
    HeadlessHost& wheelDown(int steps = 1);
    HeadlessHost& wheelUp(int steps = 1);
    bool scriptDone() const { return script_.empty(); }

    // The fake clock.
    void setTime(int hour, int minute, int second, int hundredths = 0);
    void setDate(int year, int month, int day);

    void attach(Machine& machine) override { machine_ = &machine; }
    void detach(Machine& machine) override;
    // The fake clock as the terminal's host reads its clock: one reading
    // serves until it may be stale (clock_reading.h), so that a test can
    // let time pass while the program works.
    HostTime now() override;
    HostTime nowForWait() override;
    std::optional<Input> nextInput(std::chrono::milliseconds wait) override;
    void beep() override { ++beeps_; }
    // The mouse is reported unless a test says otherwise before the boot.
    void setMousePresent(bool present) { mousePresent_ = present; }
    bool mousePresent() override { return mousePresent_; }
    void suspend() override { ++suspends_; }

    int beeps() const { return beeps_; }
    int polls() const { return polls_; }
    int suspends() const { return suspends_; }
    // How often the BIOS let the machine wait for input (idle detection),
    // and how long it let the last key request wait.
    int idleWaits() const { return idleWaits_; }
    std::chrono::milliseconds lastWait() const { return lastWait_; }

  private:
    struct Idle {
        int polls;
    };
    struct Step {
        int hundredths;
    };
    using Event = std::variant<BiosKey, Idle, Step, MouseEvent, std::function<void()>>;

    void step(int hundredths);

    std::deque<Event> script_;
    bool mousePresent_ = true;
    HostTime time_;
    Machine* machine_ = nullptr;
    KeptReading<HostTime> reading_;
    int beeps_ = 0, polls_ = 0, suspends_ = 0, idleWaits_ = 0;
    std::chrono::milliseconds lastWait_{0};
};

}  // namespace pc::headless
