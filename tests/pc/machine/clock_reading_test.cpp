// The host's reading of its clock, kept to serve a whole wake: the time the
// program asks for moves on once the program has worked since the reading
// or has had it, however long the work took.

#include "pc/machine/clock_reading.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "pc/machine/dos_codes.h"
#include "pc/machine/interrupts.h"
#include "support/pc_fixture.h"

namespace {

class ClockReadingTest : public support::PcFixture {
  protected:
    pc::CpuRegisters call(uint8_t vector, uint8_t function) {
        pc::CpuRegisters r;
        r.setAh(function);
        pc::machine().interrupt(vector, r);
        return r;
    }
    // INT 21h 2Ch as "hh:mm:ss.hh".
    std::string time() {
        const pc::CpuRegisters r = call(pc::interruptVector::dos, pc::dosFunction::getTime);
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", r.ch(), r.cl(), r.dh(), r.dl());
        return text;
    }
};

TEST_F(ClockReadingTest, TheTimeMovesOnOnceTheProgramWorkedOrHadTheReading) {
    struct Case {
        const char* name;
        std::function<void()> between;
    };
    const Case cases[] = {
        {"a change of the screen",
         [] { pc::machine().pokeByte(pc::machine().videoSegment(), 0, 'x'); }},
        {"a DOS service",
         [this] { call(pc::interruptVector::dos, pc::dosFunction::getCurrentDisk); }},
        {"the program read the clock already", [this] { time(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.setTime(10, 0, 0, 10);
        host.noKey();
        call(pc::interruptVector::keyboard, pc::keyboardFunction::testKey);  // the wait ends
        c.between();
        host.setTime(10, 0, 3, 40);  // the time it took
        EXPECT_EQ(time(), "10:00:03.40");
        pc::machine().pokeByte(pc::machine().videoSegment(), 0, ' ');
    }
}

}  // namespace
