#pragma once
// Stands in front of the kernel's INT 21h for a test: records every call
// with the registers going in and coming out, and lets a test answer chosen
// functions itself instead of the kernel.

#include <functional>
#include <map>
#include <vector>

#include "pc/pc.h"

namespace dostest {

struct Int21Call {
    pc::CpuRegisters in, out;
    bool returned = false;  // false when the call left by an exception
};

class Int21Spy {
  public:
    using Answer = std::function<void(pc::CpuRegisters&)>;

    Int21Spy() : kernel_(pc::machine().vector(0x21)) {
        pc::machine().setVector(0x21, [this](pc::CpuRegisters& r) {
            calls.push_back({r, {}, false});
            const size_t index = calls.size() - 1;
            auto answer = answers.find(r.ah());
            if (answer != answers.end())
                answer->second(r);
            else if (kernel_)
                kernel_(r);
            calls[index].out = r;
            calls[index].returned = true;
        });
    }
    ~Int21Spy() { pc::machine().setVector(0x21, kernel_); }
    Int21Spy(const Int21Spy&) = delete;
    Int21Spy& operator=(const Int21Spy&) = delete;

    // Answers `function` with carry set and DOS error `code`.
    void fail(uint8_t function, uint16_t code) {
        answers[function] = [code](pc::CpuRegisters& r) { r.fail(code); };
    }

    std::vector<Int21Call> callsOf(uint8_t function) const {
        std::vector<Int21Call> found;
        for (const auto& call : calls)
            if (call.in.ah() == function) found.push_back(call);
        return found;
    }

    // Passes a call on to the kernel, for answers that look first.
    void forward(pc::CpuRegisters& r) const { kernel_(r); }

    std::vector<Int21Call> calls;
    std::map<uint8_t, Answer> answers;

  private:
    pc::InterruptHandler kernel_;
};

}  // namespace dostest
