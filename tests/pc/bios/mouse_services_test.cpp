// INT 33h: the mouse driver over the host's reports: reset and status,
// position, press and release counts, the wheel, and no driver at all on a
// host without a mouse.

#include <gtest/gtest.h>

#include "pc/machine/key_codes.h"
#include "pc/machine/interrupts.h"
#include "pc/machine/mouse_codes.h"
#include "support/pc_fixture.h"

namespace {

using pc::MouseEvent;
namespace mouseFunction = pc::mouseFunction;

// Queues mouse reports and keys on the fixture's host, lets key interrupts carry them to the
// driver, then reads the driver's registers through INT 33h. A report has no effect until a poll
// fetches it, so the tests queue first, poll once for each report, and ask last. A click is two
// reports, a press and a release, while a wheel call is one whatever its step count. Asking for
// press, release or wheel counts also clears them, so the order of the questions matters.
pc::CpuRegisters mouse(uint16_t function, uint16_t bx = 0) {
    pc::CpuRegisters r;
    r.ax = function;
    r.bx = bx;
    pc::machine().interrupt(pc::interruptVector::mouse, r);
    return r;
}

// Key tests: each hands the driver the host's next mouse report, or
// finds the next key. The result says whether the last found a key.
bool pollKeyboard(int tests = 1) {
    pc::CpuRegisters r;
    for (int i = 0; i < tests; ++i) {
        // AH is set anew each time because the interrupt returns a found key in AX, overwriting
        // the function number.
        r.setAh(0x01);
        pc::machine().interrupt(0x16, r);
    }
    // Only the last test counts, and `tests` must be at least 1 for the flag to come from the
    // BIOS.
    return !r.zero;
}

// Callers give 1-based cells as on the screen; the event holds them from zero, so row 12, column
// 40 becomes 11 and 39.
MouseEvent press(int row, int column, int button = MouseEvent::leftButton) {
    return {MouseEvent::Kind::press, button, row - 1, column - 1};
}
MouseEvent release(int row, int column, int button = MouseEvent::leftButton) {
    return {MouseEvent::Kind::release, button, row - 1, column - 1};
}

class MouseServicesTest : public support::PcFixture {};

TEST_F(MouseServicesTest, ResetSaysInstalledWithTwoButtonsAndForgetsWhatCameBefore) {
    host.click(3, 10);
    // Two polls bring in the press and the release, so the reset has a count and a position to
    // discard.
    pollKeyboard(2);
    pc::CpuRegisters r = mouse(mouseFunction::reset);
    EXPECT_EQ(r.ax, pc::mouse::installed);
    EXPECT_EQ(r.bx, 2);
    EXPECT_EQ(mouse(mouseFunction::pressData, pc::mouse::leftButton).bx, 0) << "reset clears";
    pc::CpuRegisters at = mouse(mouseFunction::position);
    // In cells from zero this is column 40 and row 12: 40 * 8 = 320 and 12 * 8 = 96, half of 25
    // rows being rounded down.
    EXPECT_EQ(at.cx, 320) << "the middle of the screen";
    EXPECT_EQ(at.dx, 96);
    EXPECT_EQ(at.bl(), 0);
    EXPECT_EQ(mouse(mouseFunction::wheelSupport).ax, pc::mouse::wheelApi);
}

TEST_F(MouseServicesTest, NoMouseNoDriver) {
    host.setMousePresent(false);
    reboot();
    pc::CpuRegisters r = mouse(mouseFunction::reset);
    // With no handler the registers come back as they went in, so this zero is the reset
    // function's own number.
    EXPECT_EQ(r.ax, 0) << "the empty vector returns at once";
    EXPECT_FALSE(pc::machine().vector(pc::interruptVector::mouse));
}

TEST_F(MouseServicesTest, PositionIsEightUnitsACellFromZero) {
    host.mouse(press(1, 1));
    pollKeyboard();
    pc::CpuRegisters r = mouse(mouseFunction::position);
    EXPECT_EQ(r.cx, 0);
    EXPECT_EQ(r.dx, 0);
    EXPECT_EQ(r.bl(), pc::mouse::leftDown);

    host.mouse(release(25, 80)).mouse(press(12, 40, MouseEvent::rightButton));
    // The second report decides the position: the right press at row 12, column 40, not the left
    // release in the far corner.
    pollKeyboard(2);
    r = mouse(mouseFunction::position);
    EXPECT_EQ(r.cx, 39 * 8);
    EXPECT_EQ(r.dx, 11 * 8);
    EXPECT_EQ(r.bl(), pc::mouse::rightDown);
}

TEST_F(MouseServicesTest, PressAndReleaseCountsSinceTheLastAskAndWhereTheLastWas) {
    host.click(5, 30).click(7, 2).mouse(press(9, 9, MouseEvent::rightButton));
    // Two clicks make four reports and the right press a fifth.
    pollKeyboard(5);
    pc::CpuRegisters left = mouse(mouseFunction::pressData, pc::mouse::leftButton);
    EXPECT_EQ(left.bx, 2);
    // The place belongs to the button asked about: the left one last went down at row 7, column 2,
    // though the right press at 9, 9 came later.
    EXPECT_EQ(left.cx, 8);
    EXPECT_EQ(left.dx, 6 * 8);
    EXPECT_EQ(left.ax, pc::mouse::rightDown) << "the buttons held now";
    EXPECT_EQ(mouse(mouseFunction::pressData, pc::mouse::leftButton).bx, 0) << "counted once";

    pc::CpuRegisters released = mouse(mouseFunction::releaseData, pc::mouse::leftButton);
    // Press and release counts are kept apart, so the two questions about presses have not cleared
    // this one.
    EXPECT_EQ(released.bx, 2);
    EXPECT_EQ(released.cx, 8);
    EXPECT_EQ(mouse(mouseFunction::pressData, pc::mouse::rightButton).bx, 1);
    EXPECT_EQ(mouse(mouseFunction::releaseData, pc::mouse::rightButton).bx, 0);
    EXPECT_EQ(mouse(mouseFunction::pressData, 7).bx, 0) << "no such button";
}

TEST_F(MouseServicesTest, MiddleButtonIsNoneOfTwoAndAReleaseOfAnyLetsGoOfAll) {
    host.mouse(press(2, 2, MouseEvent::middleButton))
        .mouse(press(2, 2))
        .mouse(press(2, 2, MouseEvent::rightButton))
        .mouse(release(3, 3, MouseEvent::anyButton));
    // The middle press must not be taken for a left one, or the left count below would be 2; the
    // final release counts once for each of the two buttons.
    pollKeyboard(4);
    EXPECT_EQ(mouse(mouseFunction::position).bl(), 0);
    EXPECT_EQ(mouse(mouseFunction::pressData, pc::mouse::leftButton).bx, 1);
    EXPECT_EQ(mouse(mouseFunction::releaseData, pc::mouse::leftButton).bx, 1);
    EXPECT_EQ(mouse(mouseFunction::releaseData, pc::mouse::rightButton).bx, 1);
}

TEST_F(MouseServicesTest, WheelStepsAreASignedCountDownwards) {
    host.wheelDown(2).wheelDown().wheelUp();
    pollKeyboard(3);
    // 2 + 1 - 1 = 2 steps down, in the high byte of BX beside the button bits in BL.
    EXPECT_EQ(static_cast<int8_t>(mouse(mouseFunction::position).bh()), 2);
    EXPECT_EQ(mouse(mouseFunction::position).bh(), 0) << "counted once";
    host.wheelUp(300);
    pollKeyboard();
    // Cutting -300 to its low byte would give -44, a plausible but wrong count, so the total is
    // limited instead.
    EXPECT_EQ(static_cast<int8_t>(mouse(mouseFunction::position).bh()), -127) << "kept to a byte";
}

// The host's reports and keys in one stream: a key test that finds a report
// hands it to the driver and finds no key, so the program asks its driver
// before the key that came after it.
TEST_F(MouseServicesTest, ReportsReachTheDriverInTheirTurnAmongTheKeys) {
    host.key(pc::keys::f(1)).click(4, 9).key(pc::keys::f(2));
    pc::CpuRegisters r;
    r.setAh(0x00);
    pc::machine().interrupt(0x16, r);
    EXPECT_EQ(r.ax, pc::keys::f(1));
    // The read stops at the first key and leaves the click behind it in the host's stream.
    EXPECT_EQ(mouse(mouseFunction::pressData, pc::mouse::leftButton).bx, 0) << "not yet come";
    EXPECT_FALSE(pollKeyboard()) << "the press first";
    EXPECT_EQ(mouse(mouseFunction::pressData, pc::mouse::leftButton).bx, 1);
    EXPECT_EQ(mouse(mouseFunction::releaseData, pc::mouse::leftButton).bx, 0);
    EXPECT_FALSE(pollKeyboard()) << "then the release";
    pc::CpuRegisters released = mouse(mouseFunction::releaseData, pc::mouse::leftButton);
    EXPECT_EQ(released.bx, 1);
    EXPECT_EQ(released.cx, 8 * 8);
    EXPECT_EQ(released.dx, 3 * 8);
    EXPECT_TRUE(pollKeyboard()) << "then the key";
    // The poll before only looked at F2; this read takes it.
    r.setAh(0x00);
    pc::machine().interrupt(0x16, r);
    EXPECT_EQ(r.ax, pc::keys::f(2));
}

// A program that reads keys only, waiting (INT 16h 00h), is never held up by the mouse.
TEST_F(MouseServicesTest, AReadThatWaitsPassesReportsToTheDriver) {
    host.click(1, 1).wheelDown().key(pc::keys::enter);
    pc::CpuRegisters r;
    r.setAh(0x00);
    // One call goes through the press, the release and the wheel report before it returns with
    // Enter.
    pc::machine().interrupt(0x16, r);
    EXPECT_EQ(r.ax, pc::keys::enter);
    EXPECT_EQ(mouse(mouseFunction::releaseData, pc::mouse::leftButton).bx, 1);
}

TEST_F(MouseServicesTest, AClickHandedOverIsWorkSoTheNextKeyTestDoesNotWait) {
    host.noKey(3);
    // This first test uses up any work noted so far, so that the second one measures an idle
    // program.
    pollKeyboard();
    pollKeyboard();
    EXPECT_GT(host.lastWait().count(), 0) << "idle: the key test waits";
    mouse(mouseFunction::pressData, pc::mouse::leftButton);
    pollKeyboard();
    EXPECT_GT(host.lastWait().count(), 0) << "asking the mouse is no work";

    host.click(4, 4).noKey();
    // Only the press is fetched here. The question after it returns a count of one, which is noted
    // as work, so the next test asks the host without waiting.
    pollKeyboard();
    mouse(mouseFunction::pressData, pc::mouse::leftButton);
    pollKeyboard();
    EXPECT_EQ(host.lastWait().count(), 0) << "the program answers the click";
}

}  // namespace
