// INT 16h: the 15-key buffer in the BIOS data area, and idle detection on
// the empty key test.

#include <gtest/gtest.h>

#include <memory>

#include "pc/bios/bios.h"
#include "support/pc_fixture.h"

namespace {

using namespace std::chrono_literals;
namespace keys = pc::keys;

pc::CpuRegisters keyboard(uint8_t function) {
    pc::CpuRegisters r;
    r.setAh(function);
    pc::machine().interrupt(0x16, r);
    return r;
}

class KeyboardServicesTest : public support::PcFixture {};

TEST_F(KeyboardServicesTest, TestLeavesTheKeyAndReadTakesIt) {
    host.key(keys::f(3)).type("x");
    pc::CpuRegisters test = keyboard(0x01);
    EXPECT_FALSE(test.zero);
    EXPECT_EQ(test.ax, keys::f(3));
    EXPECT_EQ(keyboard(0x01).ax, keys::f(3)) << "still there";
    EXPECT_EQ(keyboard(0x00).ax, keys::f(3));
    EXPECT_EQ(keyboard(0x00).ax, keys::character('x'));
}

TEST_F(KeyboardServicesTest, EmptyTestSetsZero) {
    host.noKey();
    EXPECT_TRUE(keyboard(0x01).zero);
}

TEST_F(KeyboardServicesTest, ReadWaitsThroughEmptyPolls) {
    host.noKey(3).key(keys::enter);
    EXPECT_EQ(keyboard(0x00).ax, keys::enter);
    EXPECT_EQ(host.polls(), 4);
}

TEST_F(KeyboardServicesTest, FullBufferDropsTheKeyWithABeep) {
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(pc::bios::storeKey(keys::character(static_cast<uint8_t>('a' + i)))) << i;
    EXPECT_EQ(host.beeps(), 0);
    EXPECT_FALSE(pc::bios::storeKey(keys::character('z')));
    EXPECT_EQ(host.beeps(), 1);

    // The fifteen come out in order, then the buffer is empty and the BIOS
    // asks the host again; the dropped key is gone.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(keyboard(0x00).al(), 'a' + i) << i;
    host.noKey();
    EXPECT_TRUE(keyboard(0x01).zero);

    // The ring goes round: room again after reading.
    EXPECT_TRUE(pc::bios::storeKey(keys::escape));
    EXPECT_EQ(keyboard(0x00).ax, keys::escape);
}

TEST_F(KeyboardServicesTest, BufferIsWhereTheBiosKeepsIt) {
    auto& m = pc::machine();
    EXPECT_EQ(m.peekWord(0x40, 0x1A), 0x1E);
    EXPECT_EQ(m.peekWord(0x40, 0x1C), 0x1E);
    pc::bios::storeKey(keys::f(1));
    EXPECT_EQ(m.peekWord(0x40, 0x1E), keys::f(1));
    EXPECT_EQ(m.peekWord(0x40, 0x1C), 0x20);
}

TEST_F(KeyboardServicesTest, BeepGoesToTheHost) {
    pc::bios::beep();
    EXPECT_EQ(host.beeps(), 1);
}

// A host that records how long each key request may wait.
class RecordingHost : public pc::Host {
  public:
    pc::HostTime time;
    std::vector<std::chrono::milliseconds> waits;
    pc::HostTime now() override { return time; }
    std::optional<pc::Input> nextInput(std::chrono::milliseconds wait) override {
        waits.push_back(wait);
        return std::nullopt;
    }
};

class IdleDetectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        machine = std::make_unique<pc::Machine>(host, false);
        pc::bios::install(*machine);
    }
    void TearDown() override { pc::bios::uninstall(); }
    void test() {
        pc::CpuRegisters r;
        r.setAh(0x01);
        machine->interrupt(0x16, r);
    }

    RecordingHost host;
    std::unique_ptr<pc::Machine> machine;
};

// A program that reads the clock between its key tests shows it: it may
// sleep until the time it shows, to the nearest second, changes at the
// next half second, to the millisecond (the wake comes at most a
// millisecond after it).
TEST_F(IdleDetectionTest, SpinningWithAClockWaitsUntilTheShownSecondChanges) {
    struct Case {
        int hundredths, microseconds;
        std::chrono::milliseconds wait;
    };
    for (Case c :
         {Case{0, 0, 500ms}, Case{25, 0, 250ms}, Case{49, 0, 10ms}, Case{50, 0, 1000ms},
          Case{75, 0, 750ms}, Case{99, 0, 510ms}, Case{50, 9'300, 991ms}, Case{0, 1, 500ms},
          Case{49, 9'999, 1ms}, Case{49, 9'000, 1ms}, Case{49, 8'999, 2ms}}) {
        host.time.hundredths = c.hundredths;
        host.time.microseconds = c.microseconds;
        host.waits.clear();
        machine->noteClockRead();
        test();
        machine->noteClockRead();
        test();
        EXPECT_EQ(host.waits, (std::vector{c.wait, c.wait}))
            << c.hundredths << " hundredths and " << c.microseconds << " us";
    }
}

// One that reads no clock (the help pages) has nothing to show before a key.
TEST_F(IdleDetectionTest, SpinningWithoutAClockWaitsForAKey) {
    host.time.hundredths = 30;
    test();
    test();
    machine->noteClockRead();
    test();
    test();
    EXPECT_EQ(host.waits, (std::vector{pc::untilAKey, pc::untilAKey, 200ms, pc::untilAKey}));
}

TEST_F(IdleDetectionTest, WorkSinceTheLastEmptyTestMeansNoWait) {
    host.time.hundredths = 0;
    auto clockAndTest = [&] {
        machine->noteClockRead();
        test();
    };
    clockAndTest();                     // idle: waits
    machine->pokeByte(0xB800, 0, 'A');  // a screen change
    clockAndTest();                     // busy: only looks
    clockAndTest();                     // idle again
    machine->pokeByte(0xB800, 0, 'A');  // the same byte again: no change
    clockAndTest();
    machine->noteWork();  // e.g. file I/O
    clockAndTest();
    pc::CpuRegisters r;
    r.setAh(0x02);
    r.dx = 0x0505;
    machine->interrupt(0x10, r);  // the cursor moves
    clockAndTest();
    r.setAh(0x03);
    machine->interrupt(0x10, r);  // reading it back is none
    clockAndTest();
    pc::bios::storeKey(pc::keys::f(1));
    r.setAh(0x00);
    machine->interrupt(0x16, r);  // a key taken: the program answers it
    clockAndTest();
    EXPECT_EQ(host.waits, (std::vector{500ms, 0ms, 500ms, 500ms, 0ms, 0ms, 500ms, 0ms}));
}

}  // namespace
