// The clock on row 2 and the date on row 3.

#include "ui/clock.h"

#include "config/configuration.h"
#include "dos/bios_calls.h"
#include "support/headless_machine.h"
#include "ui/field.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace {

using support::screenText;

class ClockTest : public support::HeadlessMachine {
  protected:
    void SetUp() override {
        HeadlessMachine::SetUp();
        // 0x3F differs from the 0x07 the tests paint with, so a matching attribute shows that the
        // cell came from the configured date and time colour.
        config::screenAttributes.timeDateAttr = 0x3F;
    }
};

// Hundredths from 50 up carry into the second: 07:05:03.99 becomes 07:05:04, that is 25200 + 300 +
// 4 = 25504. The last half second of the day is not wrapped: 23:59:59.50 gives 24:00:00 and 86400.
TEST_F(ClockTest, TimeTextRoundsToTheNearestSecond) {
    struct Case {
        int hour, minute, second, hundredths;
        const char* text;
        long seconds;
    };
    const Case cases[] = {
        {10, 0, 0, 0, "10:00:00", 36000},    {23, 59, 59, 0, "23:59:59", 86399},
        {0, 0, 0, 0, "00:00:00", 0},         {10, 0, 0, 49, "10:00:00", 36000},
        {10, 0, 0, 50, "10:00:01", 36001},   {9, 59, 59, 50, "10:00:00", 36000},
        {23, 59, 59, 50, "24:00:00", 86400}, {7, 5, 3, 99, "07:05:04", 25504},
        {12, 34, 56, 50, "12:34:57", 45297},
    };
    for (const Case& c : cases) {
        host.setTime(c.hour, c.minute, c.second, c.hundredths);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ui::timeText(), c.text);
        EXPECT_EQ(ui::secondsOfDay(), c.seconds);
    }
}

TEST_F(ClockTest, DateTextAndItsPlace) {
    host.setDate(2027, 1, 5);
    EXPECT_EQ(ui::dateText(), "01-05-2027");
    host.setDate(2026, 12, 22);
    ui::drawDate();
    // The date fills columns 7 to 16, with a blank on each side at 6 and 17.
    EXPECT_EQ(screenText(3, 6, 12), " 12-22-2026 ");
    EXPECT_EQ(support::attrAt(3, 7), 0x3F);
    EXPECT_EQ(support::attrAt(3, 16), 0x3F);
}

TEST_F(ClockTest, WrittenOnlyWhenTheSecondChanges) {
    host.setTime(10, 0, 0, 20);
    ui::refreshClock();  // the first refresh always writes
    EXPECT_EQ(screenText(2, 7, 10), " 10:00:00 ");
    EXPECT_EQ(support::attrAt(2, 8), 0x3F);
    EXPECT_EQ(ui::clockState.secondsNow, 36000);

    // The dots act as a marker: 10:00:00.45 still rounds to 36000, so a refresh that wrote anyway
    // would replace them.
    ui::writeText("........", 2, 8, 0x07);  // painted over in the same second
    host.setTime(10, 0, 0, 45);
    ui::refreshClock();
    EXPECT_EQ(screenText(2, 8, 8), "........");

    host.setTime(10, 0, 0, 50);  // rounds up to the next second
    ui::refreshClock();
    EXPECT_EQ(screenText(2, 8, 8), "10:00:01");
    EXPECT_EQ(ui::clockState.lastTimeShown, "10:00:01");
    EXPECT_EQ(ui::clockState.secondsNow, 36001);
}

// A refresh compares times, not screen contents, so a cleared row stays blank until the second
// changes.
TEST_F(ClockTest, ClearedScreenShowsTheTimeAgainWithTheNextSecond) {
    host.setTime(11, 30, 0);
    ui::refreshClock();
    dos::clearScreen();
    ui::refreshClock();
    EXPECT_EQ(screenText(2, 8, 8), std::string(8, ' '));
    host.setTime(11, 30, 1);
    ui::refreshClock();
    EXPECT_EQ(screenText(2, 8, 8), "11:30:01");
}

TEST_F(ClockTest, RunsWhileAFieldIsEdited) {
    host.setTime(10, 0, 0);
    ui::field.fieldText = "";
    ui::field.fieldRow = 3;
    ui::field.fieldFirstColumn = ui::field.cursorColumn = 21;
    ui::field.fieldLastColumn = 40;
    host.noKey()
        .advance(1)
        .noKey()
        .advance(1)
        .then([] { EXPECT_EQ(screenText(2, 8, 8), "10:00:01"); })
        .noKey();
    // The loop has no exit of its own, so run has to end it and return false. The clock reaching
    // 10:00:02 shows that idle editing steps refresh it.
    EXPECT_FALSE(run([] {
        for (;;) ui::editField();
    }));
    EXPECT_EQ(screenText(2, 8, 8), "10:00:02");
}

// Midnight reached by advancing a whole second shows 00:00:00 and 0, unlike the 24:00:00 that
// rounding up gives.
TEST_F(ClockTest, RunsWhileASelectionWaits) {
    host.setTime(23, 59, 59);
    host.noKey().advance(1).noKey().key(pc::keys::enter);
    EXPECT_TRUE(run([] {
        do ui::readKey();
        while (ui::keys.fieldDone == 0);
    }));
    EXPECT_EQ(screenText(2, 8, 8), "00:00:00");
    EXPECT_EQ(ui::clockState.secondsNow, 0);
}

// Once the remembered text is emptied, the next refresh writes even though the time is the same.
// No time is set here, so the test depends on the machine starting at 10:00:00.
TEST_F(ClockTest, ResetForgetsTheTimeShown) {
    ui::refreshClock();
    ui::resetClock();
    EXPECT_EQ(ui::clockState.lastTimeShown, "");
    EXPECT_EQ(ui::clockState.secondsNow, 0);
    ui::writeText("        ", 2, 8, 0x07);
    ui::refreshClock();
    EXPECT_EQ(screenText(2, 8, 8), "10:00:00");
}

}  // namespace
