// A host's local time as the PC's clock gives it.

#include "pc/machine/host_time.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "support/scoped_environment.h"

namespace {

// 2025-03-30 01:00:00 UTC: central Europe goes from +1 h to +2 h.
constexpr std::time_t summerTimeStarts = 1743296400;

// A zone of +1 h that turns +2 h at that moment.
std::tm plusOneThenTwo(std::time_t moment) {
    std::time_t local = moment + (moment < summerTimeStarts ? 3600 : 7200);
    std::tm t{};
    gmtime_r(&local, &t);
    return t;
}

std::string shown(const pc::HostTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.hundredths);
    return text;
}

// Readings in turn, seconds from the change on, and what each shows.
struct Reading {
    std::time_t fromChange;
    long nanoseconds;
    const char* local;
};

const Reading acrossTheChange[] = {
    {-62, 0, "2025-03-30 01:58:58.00"},
    {-61, 700'000'000, "2025-03-30 01:58:59.70"},
    {-60, 0, "2025-03-30 01:59:00.00"},  // a new minute
    {-31, 0, "2025-03-30 01:59:29.00"},
    {-1, 999'999'999, "2025-03-30 01:59:59.99"},
    {0, 0, "2025-03-30 03:00:00.00"},  // the new offset, on the minute
    {59, 500'000'000, "2025-03-30 03:00:59.50"},
    {60, 0, "2025-03-30 03:01:00.00"},
    {5 * 3600 + 7, 0, "2025-03-30 08:00:07.00"},  // hours later (a machine woken)
    {-3600, 0, "2025-03-30 01:00:00.00"},         // the clock set back
    {-3599, 0, "2025-03-30 01:00:01.00"},
};

TEST(LocalClock, AddsTheSecondsWithinTheMinuteAndConvertsAtTheNext) {
    pc::LocalClock clock(plusOneThenTwo);
    for (const Reading& r : acrossTheChange) {
        SCOPED_TRACE(r.local);
        EXPECT_EQ(shown(clock.at(summerTimeStarts + r.fromChange, r.nanoseconds)), r.local);
    }
}

TEST(LocalClock, TheFirstReadingOfAMinuteMayComeLateInIt) {
    pc::LocalClock clock(plusOneThenTwo);
    EXPECT_EQ(shown(clock.at(summerTimeStarts + 45, 0)), "2025-03-30 03:00:45.00");
    EXPECT_EQ(shown(clock.at(summerTimeStarts + 59, 0)), "2025-03-30 03:00:59.00");
    EXPECT_EQ(shown(clock.at(summerTimeStarts + 61, 0)), "2025-03-30 03:01:01.00");
}

TEST(LocalClock, KeepsTheMicrosecondsPastTheHundredth) {
    pc::LocalClock clock(plusOneThenTwo);
    pc::HostTime t = clock.at(summerTimeStarts, 123'456'789);
    EXPECT_EQ(t.hundredths, 12);
    EXPECT_EQ(t.microseconds, 3'456);
}

TEST(LocalClock, TheDateTurnsAtMidnight) {
    pc::LocalClock clock(plusOneThenTwo);
    constexpr std::time_t newYearLocal = 1767218400;  // 2026-01-01 00:00:00 at +2 h
    EXPECT_EQ(shown(clock.at(newYearLocal - 1, 0)), "2025-12-31 23:59:59.00");
    pc::HostTime t = clock.at(newYearLocal, 0);
    EXPECT_EQ(shown(t), "2026-01-01 00:00:00.00");
    EXPECT_EQ(t.weekday, 4);  // a Thursday
}

// TZ set while it lives; the zone is worked out anew on the way in and out.
class ScopedZone {
  public:
    explicit ScopedZone(const char* zone) : tz_(std::in_place, "TZ", zone) { tzset(); }
    ~ScopedZone() {
        tz_.reset();
        tzset();
    }
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

  private:
    std::optional<support::ScopedEnvironment> tz_;
};

TEST(LocalClock, FollowsTheZoneOfTz) {
    ScopedZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    pc::LocalClock clock;
    EXPECT_EQ(shown(clock.at(summerTimeStarts - 1, 0)), "2025-03-30 01:59:59.00");
    EXPECT_EQ(shown(clock.at(summerTimeStarts, 0)), "2025-03-30 03:00:00.00");
    EXPECT_EQ(shown(clock.at(summerTimeStarts + 61, 0)), "2025-03-30 03:01:01.00");
}

// The time between two readings, which the terminal adds up for its waits
// and the key decoder's deadlines: a clock set back adds nothing, so that a
// lone Esc is not held for the hour the clock went back.
TEST(TimeBetween, NeverGoesBack) {
    using std::chrono::nanoseconds;
    struct Case {
        pc::ClockReading earlier, later;
        nanoseconds between;
    };
    for (Case c : {Case{{100, 200}, {100, 900}, nanoseconds(700)},
                   Case{{100, 999'999'000}, {101, 1'000}, nanoseconds(2'000)},
                   Case{{100, 0}, {3700, 500}, nanoseconds(3'600'000'000'500)},
                   Case{{3700, 0}, {100, 0}, nanoseconds(0)},
                   Case{{100, 500}, {100, 400}, nanoseconds(0)}}) {
        EXPECT_EQ(pc::timeBetween(c.earlier, c.later), c.between)
            << c.earlier.seconds << "." << c.earlier.nanoseconds << " to " << c.later.seconds << "."
            << c.later.nanoseconds;
    }
}

TEST(HostTimeOf, TakesTheCalendarAsThePcCountsIt) {
    std::tm local{};
    local.tm_year = 125;  // years since 1900
    local.tm_mon = 0;     // January
    local.tm_mday = 31;
    local.tm_wday = 5;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 58;
    const pc::HostTime t = pc::hostTimeOf(local, 99);
    EXPECT_EQ(t.year, 2025);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 31);
    EXPECT_EQ(t.weekday, 5);
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 58);
    EXPECT_EQ(t.hundredths, 99);
    EXPECT_EQ(pc::hostTimeOf(local).hundredths, 0);
}

TEST(HostTimeOf, ALeapSecondReadsAsTheLastOfTheMinute) {
    std::tm local{};
    local.tm_sec = 60;
    EXPECT_EQ(pc::hostTimeOf(local).second, 59);
}

}  // namespace
