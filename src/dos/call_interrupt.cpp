#include "dos/call_interrupt.h"

#include <utility>

#include "dos/data_segment.h"
#include "dos/dos_registers.h"
#include "dos/dos_status.h"
#include "pc/pc.h"

namespace dos {

namespace {

// Thrown by the critical-error handler to leave DOS; the DOS function is
// abandoned and callInterrupt reports the code.
struct CriticalErrorEscape {
    CriticalError error;
};

// Our critical-error handler stays in the vector for the length of one
// call only; whatever was there before is back afterwards, however the
// call ends.
class CriticalErrorGuard {
  public:
    CriticalErrorGuard() : saved_(pc::machine().vector(pc::interruptVector::criticalError)) {
        pc::machine().setVector(pc::interruptVector::criticalError, [](pc::CpuRegisters& r) {
            throw CriticalErrorEscape{static_cast<CriticalError>(pc::CpuRegisters::low(r.di))};
        });
    }
    ~CriticalErrorGuard() {
        pc::machine().setVector(pc::interruptVector::criticalError, std::move(saved_));
    }
    CriticalErrorGuard(const CriticalErrorGuard&) = delete;
    CriticalErrorGuard& operator=(const CriticalErrorGuard&) = delete;

  private:
    pc::InterruptHandler saved_;
};

uint8_t lowByte(int16_t field) {
    return static_cast<uint8_t>(field & 0xFF);
}

uint16_t pair(int16_t high, int16_t low) {
    return static_cast<uint16_t>((lowByte(high) << 8) | lowByte(low));
}

// Only the low byte of a byte field takes the register's value.
void storeLow(int16_t& field, uint8_t value) {
    field = static_cast<int16_t>((field & 0xFF00) | value);
}

}  // namespace

void callInterrupt(int16_t& dosStatus, int16_t& interruptNumber, uint16_t& es, uint16_t& si,
                   uint16_t& di, int16_t& ah, int16_t& al, int16_t& bh, int16_t& bl, int16_t& ch,
                   int16_t& cl, int16_t& dh, int16_t& dl) {
    CriticalErrorGuard guard;

    pc::CpuRegisters r;
    r.ax = pair(ah, al);
    r.bx = pair(bh, bl);
    r.cx = pair(ch, cl);
    r.dx = pair(dh, dl);
    r.si = si;
    r.di = di;
    r.es = es;
    r.ds = dataSegment();
    r.carry = false;

    try {
        pc::machine().interrupt(lowByte(interruptNumber), r);
    } catch (const CriticalErrorEscape& escape) {
        dosStatus = DosStatus::critical(escape.error);
        return;
    }

    if (r.carry) {
        dosStatus = DosStatus::failed(static_cast<DosError>(r.al()));
        return;
    }
    storeLow(ah, r.ah());
    storeLow(al, r.al());
    storeLow(bh, r.bh());
    storeLow(bl, r.bl());
    storeLow(ch, r.ch());
    storeLow(cl, r.cl());
    storeLow(dh, r.dh());
    storeLow(dl, r.dl());
    si = r.si;
    es = r.es;
    di = r.di;
}

}  // namespace dos
