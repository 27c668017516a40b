// A host's local time as the PC's clock gives it.

#include "pc/machine/host_time.h"

#include <gtest/gtest.h>

namespace {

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
