#pragma once
// The optional trace of what passes between the PC and its outside world:
// the raw bytes the terminal sends, the BIOS keys and mouse events made of
// them and the INT 21h calls with their results, one line each, appended to
// a file, so that a report about an unusual terminal can be answered from it. Each
// line starts with the milliseconds since the trace began. Off unless
// started; when off, every call below costs one test.

#include <chrono>
#include <exception>
#include <string>
#include <string_view>

#include "pc/machine/host.h"
#include "pc/machine/registers.h"

namespace pc::trace {

struct TraceState {
    int descriptor = -1;
    std::chrono::steady_clock::time_point started{};
};
inline TraceState traceState;

inline bool on() {
    return traceState.descriptor >= 0;
}

// Appends to `path` from now on (created, readable by its owner only, when
// it is new). On failure the trace stays off and the result says why.
std::string start(const std::string& path);
void stop();

void terminalBytes(std::string_view bytes);
void biosKey(BiosKey key);
void mouseEvent(const MouseEvent& event);

// Traces one interrupt call: the registers on entry, and on the way out the
// registers the call left, or that it was abandoned by an exception (a
// critical error, the program's end).
class InterruptCall {
  public:
    InterruptCall(uint8_t number, const CpuRegisters& registers)
        : number_(number), registers_(registers) {
        if (on()) {
            entry_ = registers;
            exceptions_ = std::uncaught_exceptions();
        }
    }
    ~InterruptCall();
    InterruptCall(const InterruptCall&) = delete;
    InterruptCall& operator=(const InterruptCall&) = delete;

  private:
    uint8_t number_;
    const CpuRegisters& registers_;
    CpuRegisters entry_{};
    int exceptions_ = -1;  // -1: not traced
};

}  // namespace pc::trace
