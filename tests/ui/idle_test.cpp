// Idle detection as the program's loops meet it: a loop that only polls
// lets the machine wait for input; a loop that works between polls never
// waits.

#include <functional>

#include "dos/bios_calls.h"
#include "dos/dos_clock.h"
#include "support/headless_machine.h"
#include "ui/field.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace {

class IdleTest : public support::HeadlessMachine {
  protected:
    // Runs `poll` with `between` before each, for a few rounds to settle and
    // then for `rounds` more; gives the waits of the measured rounds.
    int waitsOver(int rounds, const std::function<void()>& between,
                  const std::function<void()>& poll) {
        const int settle = 3;
        host.noKey(settle + rounds);
        for (int i = 0; i < settle; ++i) {
            between();
            poll();
        }
        int before = host.idleWaits();
        for (int i = 0; i < rounds; ++i) {
            between();
            poll();
        }
        return host.idleWaits() - before;
    }
    void openField() {
        ui::field.fieldText = "some text";
        ui::field.fieldLength = 9;
        ui::field.fieldRow = 3;
        ui::field.fieldFirstColumn = ui::field.cursorColumn = 21;
        ui::field.fieldLastColumn = 40;
    }
};

TEST_F(IdleTest, LoopsThatOnlyPollWait) {
    struct Case {
        const char* name;
        std::function<void()> between;
        std::function<void()> poll;
    };
    const Case cases[] = {
        {"pollKey alone", [] {}, ui::pollKey},
        {"readKey with the block cursor", [] {}, ui::readKey},
        {"rewriting the same text", [] { ui::writeText("unchanged", 10, 10, 0x07); }, ui::pollKey},
        {"reading date and time", [] { dos::getDate(), dos::getTime(); }, ui::pollKey},
        {"placing the cursor where it is", [] { dos::setCursorPosition(5, 1); }, ui::pollKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(waitsOver(10, c.between, c.poll), 10);
    }
}

TEST_F(IdleTest, AFieldEditedWithNoKeyPressedIsIdle) {
    openField();
    EXPECT_EQ(waitsOver(
                  10, [] {}, ui::editField),
              10);
}

TEST_F(IdleTest, LoopsThatWorkBetweenPollsNeverWait) {
    struct Case {
        const char* name;
        std::function<void()> between;
    };
    int n = 0;
    const Case cases[] = {
        {"a changing screen", [&n] { ui::writeText(std::to_string(++n), 10, 10, 0x07); }},
        {"a DOS service",
         [] {
             pc::CpuRegisters r;
             r.setAh(0x19);  // current disk
             pc::machine().interrupt(0x21, r);
         }},
        {"console output", [&n] { dos::consoleWrite(std::to_string(++n % 10)); }},
        {"moving the cursor", [&n] { dos::setCursorPosition(5, 1 + (++n % 2)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(waitsOver(10, c.between, ui::pollKey), 0);
    }
}

// A loop that shows the clock wakes when the second it shows changes; one
// that reads no clock (as the help pages wait) waits for a key, however long.
TEST_F(IdleTest, OnlyALoopWithAClockWakesWithoutAKey) {
    host.setTime(10, 0, 0, 20);
    host.noKey(6);
    for (int i = 0; i < 3; ++i) ui::pollKey();
    EXPECT_EQ(host.lastWait(), std::chrono::milliseconds(300));
    for (int i = 0; i < 3; ++i) dos::pollBiosKey();
    EXPECT_EQ(host.lastWait(), pc::untilAKey);
}

TEST_F(IdleTest, TheClockTickingCostsOneQuickPoll) {
    // The clock changes row 2 once a second; only the poll after that looks
    // without waiting.
    host.setTime(10, 0, 0);
    host.noKey(3).advance(1).noKey(4);
    ui::pollKey();  // writes the clock
    ui::pollKey();  // takes that work
    int before = host.idleWaits();
    for (int i = 0; i < 5; ++i) ui::pollKey();
    EXPECT_EQ(host.idleWaits() - before, 4);
    EXPECT_EQ(support::screenText(2, 8, 8), "10:00:01");
}

}  // namespace
