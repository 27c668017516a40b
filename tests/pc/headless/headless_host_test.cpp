// The headless host: the scripted keyboard and the fake clock that every
// program test relies on.

#include "pc/headless/headless_host.h"

#include <gtest/gtest.h>

#include "pc/machine/key_codes.h"

namespace {

using namespace std::chrono_literals;
using pc::MouseEvent;
using pc::headless::HeadlessHost;
using pc::headless::ScriptEnded;
namespace keys = pc::keys;

// Keys, pauses, checks and mouse steps share one queue, filled by chained calls and drained by
// nextInput.
TEST(HeadlessHostTest, ScriptGivesOneEventPerPollInItsOrder) {
    HeadlessHost host;
    std::vector<std::string> seen;
    // then() uses up no poll: the fourth poll runs the check and goes on to return F1 in the same
    // call.
    host.type("a").noKey(2).then([&] { seen.push_back("check"); }).key(keys::f(1));
    host.click(3, 4).key(keys::enter).wheelDown(3);

    EXPECT_EQ(host.nextInput(0ms), pc::Input{keys::character('a')});
    EXPECT_EQ(host.nextInput(0ms), std::nullopt);
    EXPECT_EQ(host.nextInput(0ms), std::nullopt);
    EXPECT_TRUE(seen.empty()) << "the check runs when its turn comes, not before";
    EXPECT_EQ(host.nextInput(0ms), pc::Input{keys::f(1)});
    EXPECT_EQ(seen, std::vector<std::string>{"check"});
    // A click is its press and its release, on the 0-based cell; the key after it comes after it.
    const MouseEvent press{MouseEvent::Kind::press, 0, 2, 3};
    // click(3, 4) counts cells from 1, so both events carry 2, 3.
    const MouseEvent release{MouseEvent::Kind::release, 0, 2, 3};
    // wheelDown(3) names no cell; its event arrives at 12, 40 with 3 as the last field.
    const MouseEvent wheel{MouseEvent::Kind::wheelDown, 0, 12, 40, 3};
    EXPECT_EQ(host.nextInput(0ms), pc::Input{press});
    EXPECT_EQ(host.nextInput(0ms), pc::Input{release});
    EXPECT_EQ(host.nextInput(0ms), pc::Input{keys::enter});
    EXPECT_EQ(host.nextInput(0ms), pc::Input{wheel});
    EXPECT_TRUE(host.scriptDone());
    // Polling past the end throws rather than reporting no key, so a program that waits for more
    // input than was scripted stops here.
    EXPECT_THROW(host.nextInput(0ms), ScriptEnded);
    // Eight polls returned and the ninth threw; that one is counted too.
    EXPECT_EQ(host.polls(), 9);
}

TEST(HeadlessHostTest, CountsOnlyPollsThatMayWait) {
    HeadlessHost host;
    host.noKey(3);
    // A zero timeout cannot wait, so this raises polls() but not idleWaits(); the two calls below
    // raise both.
    host.nextInput(0ms);
    host.nextInput(250ms);
    host.nextInput(1000ms);
    EXPECT_EQ(host.idleWaits(), 2);
    EXPECT_EQ(host.polls(), 3);
}

TEST(HeadlessHostTest, ClockAdvancesWithCarriesIntoTheDate) {
    struct Case {
        const char* name;
        int year, month, day, hour, minute, second, hundredths;
        int advanceSeconds, advanceHundredths;
        // The fourth value, between day and hour, is not compared below; the weekday has a test of
        // its own.
        pc::HostTime expected;
    };
    // Each row forces a different carry: 60 + 50 hundredths is 110, so one second and 10 left
    // over. 2100 divides by 100 but not by 400, so February 28 is followed by March 1.
    const Case cases[] = {
        {"hundredths carry", 2026, 5, 1, 10, 0, 0, 60, 0, 50, {2026, 5, 1, 0, 10, 0, 1, 10}},
        {"minutes and hours", 2026, 5, 1, 9, 59, 59, 0, 1, 0, {2026, 5, 1, 0, 10, 0, 0, 0}},
        {"midnight, month end", 2026, 4, 30, 23, 59, 59, 50, 0, 50, {2026, 5, 1, 0, 0, 0, 0, 0}},
        {"new year", 2026, 12, 31, 23, 59, 59, 0, 1, 0, {2027, 1, 1, 0, 0, 0, 0, 0}},
        {"leap day", 2028, 2, 28, 23, 0, 0, 0, 3600, 0, {2028, 2, 29, 0, 0, 0, 0, 0}},
        {"no leap day in 2100", 2100, 2, 28, 23, 0, 0, 0, 3600, 0, {2100, 3, 1, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessHost host;
        host.setDate(c.year, c.month, c.day);
        host.setTime(c.hour, c.minute, c.second, c.hundredths);
        // The advance is a queued step that runs only when polled; the key behind it gives that
        // poll something to return instead of ScriptEnded.
        host.advance(c.advanceSeconds, c.advanceHundredths).key(keys::enter);
        host.nextInput(0ms);  // a clock step takes no poll of its own
        pc::HostTime t = host.now();
        EXPECT_EQ(t.year, c.expected.year);
        EXPECT_EQ(t.month, c.expected.month);
        EXPECT_EQ(t.day, c.expected.day);
        EXPECT_EQ(t.hour, c.expected.hour);
        EXPECT_EQ(t.minute, c.expected.minute);
        EXPECT_EQ(t.second, c.expected.second);
        EXPECT_EQ(t.hundredths, c.expected.hundredths);
    }
}

TEST(HeadlessHostTest, WeekdayFollowsTheDate) {
    HeadlessHost host;
    host.setDate(2026, 12, 22);  // the start date, a Tuesday
    EXPECT_EQ(host.now().weekday, 2);
    // Six days in seconds: the 22nd becomes the 28th, and weekday 2 + 6 = 8 wraps modulo 7 to 1, a
    // Monday.
    host.advance(6 * 86400).key(keys::enter);
    host.nextInput(0ms);
    EXPECT_EQ(host.now().day, 28);
    EXPECT_EQ(host.now().weekday, 1);
}

TEST(HeadlessHostTest, BeepsAndSuspendsAreCounted) {
    HeadlessHost host;
    // These calls act at once and need neither a script nor a poll; each kind has its own counter.
    host.beep();
    host.beep();
    host.suspend();
    EXPECT_EQ(host.beeps(), 2);
    EXPECT_EQ(host.suspends(), 1);
}

}  // namespace
