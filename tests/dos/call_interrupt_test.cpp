// The general interrupt call: what goes into the registers, what comes back
// into the register set, and how a critical error leaves the interrupt.

#include "dos/call_interrupt.h"

#include <stdexcept>

#include "dos/data_segment.h"
#include "dos/dos_registers.h"
#include "dos/register_checks.h"
#include "support/headless_machine.h"

namespace {

constexpr uint8_t testVector = 0x60;

class CallInterrupt : public support::HeadlessMachine {
  protected:
    // Every byte field carries something in its high byte that must survive.
    void fillFields() {
        auto& r = dos::regs;
        r.dosStatus = 255;
        r.interruptNumber = testVector;
        r.es = 0x2222;
        r.si = 0x3333;
        r.di = 0x4444;
        r.ah = 0x7101;
        r.al = 0x7202;
        r.bh = 0x7303;
        r.bl = 0x7404;
        r.ch = 0x7505;
        r.cl = 0x7606;
        r.dh = 0x7707;
        r.dl = -0x7F00 + 0x08;  // a negative field keeps its high byte too
        before = r;
    }

    void call() {
        auto& r = dos::regs;
        dos::callInterrupt(r.dosStatus, r.interruptNumber, r.es, r.si, r.di, r.ah, r.al, r.bh, r.bl,
                           r.ch, r.cl, r.dh, r.dl);
    }

    void expectFieldsUnchanged() { dostest::expectSameRegisterFields(dos::regs, before); }

    // Something recognisable in the critical-error vector, to see it put back.
    void installSentinel24() {
        pc::machine().setVector(0x24, [this](pc::CpuRegisters&) { ++sentinelCalls; });
    }
    void expectSentinel24Back() {
        pc::CpuRegisters r;
        const int calls = sentinelCalls;
        pc::machine().interrupt(0x24, r);
        EXPECT_EQ(sentinelCalls, calls + 1) << "the saved INT 24h vector is not back";
    }

    dos::DosRegisters before;
    int sentinelCalls = 0;
};

TEST_F(CallInterrupt, LoadsLowBytesAndTheDataSegmentAndWritesLowBytesBack) {
    fillFields();
    pc::CpuRegisters seen;
    pc::machine().setVector(testVector, [&](pc::CpuRegisters& r) {
        seen = r;
        r.ax = 0xA1A2;
        r.bx = 0xB1B2;
        r.cx = 0xC1C2;
        r.dx = 0xD1D2;
        r.si = 0x5150;
        r.di = 0x6160;
        r.es = 0x7170;
    });
    call();

    EXPECT_EQ(seen.ax, 0x0102);
    EXPECT_EQ(seen.bx, 0x0304);
    EXPECT_EQ(seen.cx, 0x0506);
    EXPECT_EQ(seen.dx, 0x0708);
    EXPECT_EQ(seen.es, 0x2222);
    EXPECT_EQ(seen.si, 0x3333);
    EXPECT_EQ(seen.di, 0x4444);
    EXPECT_EQ(seen.ds, pc::layout::dataSegment);
    EXPECT_FALSE(seen.carry);

    const auto& r = dos::regs;
    EXPECT_EQ(r.dosStatus, 255);
    EXPECT_EQ(static_cast<uint16_t>(r.ah), 0x71A1);
    EXPECT_EQ(static_cast<uint16_t>(r.al), 0x72A2);
    EXPECT_EQ(static_cast<uint16_t>(r.bh), 0x73B1);
    EXPECT_EQ(static_cast<uint16_t>(r.bl), 0x74B2);
    EXPECT_EQ(static_cast<uint16_t>(r.ch), 0x75C1);
    EXPECT_EQ(static_cast<uint16_t>(r.cl), 0x76C2);
    EXPECT_EQ(static_cast<uint16_t>(r.dh), 0x77D1);
    EXPECT_EQ(static_cast<uint16_t>(r.dl), 0x81D2);
    EXPECT_EQ(r.si, 0x5150);
    EXPECT_EQ(r.di, 0x6160);
    EXPECT_EQ(r.es, 0x7170);
}

TEST_F(CallInterrupt, CarrySetGivesTheErrorCodeAndLeavesEveryFieldAlone) {
    fillFields();
    pc::machine().setVector(testVector, [](pc::CpuRegisters& r) {
        r.bx = r.cx = r.dx = r.si = r.di = r.es = 0xEEEE;
        r.fail(0x0105);  // the high byte of AX is no part of the code
    });
    call();
    EXPECT_EQ(dos::regs.dosStatus, 261);  // DOS error 5, not yet reported
    expectFieldsUnchanged();
}

TEST_F(CallInterrupt, CriticalErrorAbandonsTheCallWithTheCodeFromDi) {
    fillFields();
    installSentinel24();
    bool carriedOn = false;
    pc::machine().setVector(testVector, [&](pc::CpuRegisters& r) {
        r.ax = r.bx = r.cx = r.dx = 0xEEEE;
        pc::CpuRegisters critical;
        critical.di = 0x7F02;  // drive not ready; the high byte is not part of the code
        pc::machine().interrupt(0x24, critical);
        carriedOn = true;  // a handler that returns to DOS would get here
        r.fail(5);
    });
    call();
    EXPECT_FALSE(carriedOn);
    EXPECT_EQ(dos::regs.dosStatus, 2);
    expectFieldsUnchanged();
    EXPECT_EQ(sentinelCalls, 0) << "the saved vector ran during the call";
    expectSentinel24Back();
}

TEST_F(CallInterrupt, SavedCriticalErrorVectorIsBackAfterEveryKindOfEnd) {
    installSentinel24();
    for (int outcome = 0; outcome < 3; ++outcome) {
        SCOPED_TRACE(outcome);
        fillFields();
        pc::machine().setVector(testVector, [outcome](pc::CpuRegisters& r) {
            if (outcome == 1) r.fail(2);
            if (outcome == 2) throw std::runtime_error("the host gave up");
        });
        if (outcome == 2)
            EXPECT_THROW(call(), std::runtime_error);
        else
            call();
        expectSentinel24Back();
    }
}

}  // namespace
