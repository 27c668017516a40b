/*
 * Turns readings of the host's real-time clock into the PC's local date and time. LocalClock::at
 * keeps the last minute converted and builds on it, and hostTimeOf maps the C fields to the PC's.
 * The kept minute changes without a lock, so concurrent calls on one LocalClock need their own.
 */
#include "pc/machine/host_time.h"

#include <algorithm>
#include <ctime>

namespace pc {

HostTime hostTimeOf(const std::tm& local, int hundredths) {
    HostTime t;
    // tm counts years from 1900 and months from 0: 124 and 0 give January 2024.
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.weekday = local.tm_wday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = std::min(local.tm_sec, 59);
    t.hundredths = hundredths;
    return t;
}

std::tm LocalClock::localTimeOf(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

[[gnu::hot]] ClockReading readRealTimeClock() {
    timespec reading{};
    clock_gettime(CLOCK_REALTIME, &reading);
    return {reading.tv_sec, reading.tv_nsec};
}

[[gnu::hot]] std::chrono::nanoseconds timeBetween(ClockReading earlier, ClockReading later) {
    // The nanosecond part may be negative: 1.9 s to 2.1 s is 1 s less 800 ms, 200 ms.
    const std::chrono::nanoseconds between =
        std::chrono::seconds(later.seconds - earlier.seconds) +
        std::chrono::nanoseconds(later.nanoseconds - earlier.nanoseconds);
    return std::max(between, std::chrono::nanoseconds(0));
}

[[gnu::hot]] HostTime LocalClock::at(std::time_t seconds, long nanoseconds) {
    if (!known_ || seconds < minuteStart_ || seconds - minuteStart_ >= 60) {
        minute_ = convert_(seconds);
        // A leap second (60) ends its minute: the next reading converts anew.
        minuteStart_ = seconds - minute_.tm_sec;
        known_ = true;
    }
    std::tm local = minute_;
    local.tm_sec = static_cast<int>(seconds - minuteStart_);
    HostTime t = hostTimeOf(local, static_cast<int>(nanoseconds / 10'000'000));
    // 123,456,789 ns gives 12 hundredths and 3,456 microseconds.
    t.microseconds = static_cast<int>(nanoseconds / 1000 % 10'000);
    return t;
}

// Returns at once whatever the wait, even for untilAKey.
std::optional<Input> ClockOnlyHost::nextInput(std::chrono::milliseconds) {
    return std::nullopt;
}

}  // namespace pc
