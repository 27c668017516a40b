/*
 * Plays a scripted run of events to the machine and keeps a clock that moves only when a test sets
 * it or a step is played. The script calls append to one queue and return the host, so they chain;
 * each poll takes events off the front until one answers it. Steps and checks run on the way,
 * inside that poll, so a check finds the clock as the steps before it left it.
 */
#include "pc/headless/headless_host.h"

#include "pc/machine/key_codes.h"

namespace pc::headless {

namespace {

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year, 2100 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

HeadlessHost::HeadlessHost() {
    time_.year = 2026;
    time_.month = 12;
    time_.day = 22;
    time_.weekday = 2;
    time_.hour = 10;
}

HeadlessHost& HeadlessHost::key(BiosKey key) {
    script_.emplace_back(key);
    return *this;
}

HeadlessHost& HeadlessHost::type(std::string_view text) {
    for (char c : text) key(keys::character(static_cast<uint8_t>(c)));
    return *this;
}

HeadlessHost& HeadlessHost::noKey(int polls) {
    // An entry for 0 polls would still answer one poll with no key, so none is queued.
    if (polls > 0) script_.emplace_back(Idle{polls});
    return *this;
}

HeadlessHost& HeadlessHost::advance(int seconds, int hundredths) {
    script_.emplace_back(Step{seconds * 100 + hundredths});
    return *this;
}

HeadlessHost& HeadlessHost::then(std::function<void()> check) {
    script_.emplace_back(std::move(check));
    return *this;
}

HeadlessHost& HeadlessHost::click(int row, int column) {
    mouse({MouseEvent::Kind::press, MouseEvent::leftButton, row - 1, column - 1});
    return mouse({MouseEvent::Kind::release, MouseEvent::leftButton, row - 1, column - 1});
}

HeadlessHost& HeadlessHost::mouse(MouseEvent event) {
    script_.emplace_back(event);
    return *this;
}

HeadlessHost& HeadlessHost::wheelDown(int steps) {
    return mouse({MouseEvent::Kind::wheelDown, MouseEvent::leftButton, 12, 40, steps});
}

HeadlessHost& HeadlessHost::wheelUp(int steps) {
    return mouse({MouseEvent::Kind::wheelUp, MouseEvent::leftButton, 12, 40, steps});
}

void HeadlessHost::detach(Machine& machine) {
    // Detaching a machine that is no longer the attached one leaves the current one in place.
    if (machine_ == &machine) machine_ = nullptr;
}

HostTime HeadlessHost::now() {
    return reading_.forProgram(machine_, [this] { return time_; });
}

HostTime HeadlessHost::nowForWait() {
    return reading_.forMachine(machine_, [this] { return time_; });
}

void HeadlessHost::setTime(int hour, int minute, int second, int hundredths) {
    time_.hour = hour;
    time_.minute = minute;
    time_.second = second;
    time_.hundredths = hundredths;
}

void HeadlessHost::setDate(int year, int month, int day) {
    time_.year = year;
    time_.month = month;
    time_.day = day;
}

void HeadlessHost::step(int hundredths) {
    long total = ((time_.hour * 60L + time_.minute) * 60 + time_.second) * 100 + time_.hundredths +
                 hundredths;
    // 8640000 hundredths make a day: 23:59:59.50 plus 100 gives 8640050, so one day is carried and
    // 00:00:00.50 is left.
    long days = total / 8640000;
    total %= 8640000;
    time_.hundredths = static_cast<int>(total % 100);
    time_.second = static_cast<int>(total / 100 % 60);
    time_.minute = static_cast<int>(total / 6000 % 60);
    time_.hour = static_cast<int>(total / 360000);
    for (; days > 0; --days) {
        time_.weekday = (time_.weekday + 1) % 7;
        if (++time_.day > daysInMonth(time_.year, time_.month)) {
            time_.day = 1;
            if (++time_.month > 12) {
                time_.month = 1;
                ++time_.year;
            }
        }
    }
}

std::optional<Input> HeadlessHost::nextInput(std::chrono::milliseconds wait) {
    ++polls_;
    lastWait_ = wait;
    if (wait.count() > 0) ++idleWaits_;
    // However the wait ends, the clock is read as it ends.
    struct WaitEnd {
        HeadlessHost& host;
        // Runs on a throw too, and after the steps this poll has played.
        ~WaitEnd() {
            host.reading_.anew(host.machine_, [this] { return host.time_; });
        }
    } waitEnd{*this};
    while (!script_.empty()) {
        Event event = std::move(script_.front());
        // Off the queue before it is acted on, so a check may append events of its own.
        script_.pop_front();
        if (auto* key = std::get_if<BiosKey>(&event)) return *key;
        if (auto* idle = std::get_if<Idle>(&event)) {
            // noKey(3) goes back to the front as 2, then as 1, and the third poll uses it up.
            if (idle->polls > 1) script_.push_front(Idle{idle->polls - 1});
            return std::nullopt;
        }
        if (auto* report = std::get_if<MouseEvent>(&event)) return *report;
        if (auto* s = std::get_if<Step>(&event)) {
            step(s->hundredths);
            continue;
        }
        // A check answers no poll: the loop goes on to the next event.
        std::get<std::function<void()>>(event)();
    }
    throw ScriptEnded();
}

}  // namespace pc::headless
