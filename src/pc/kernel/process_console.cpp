// Console output of DOS programs: 09h and the built-in command processor's
// messages go through the BIOS teletype, so they land on the screen where
// the cursor stands, as DOS's console device puts them.

#include "pc/kernel/kernel_machine.h"
#include "pc/kernel/process.h"
#include "pc/kernel/services.h"

namespace pc::kernel {

void writeConsole(const std::string& bytes) {
    Machine& m = kernelMachine();
    for (char c : bytes) {
        CpuRegisters video;
        video.ax = static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(c));
        video.bx = 0x0007;  // page 0, light grey on black
        m.interrupt(0x10, video);
    }
}

void writeString(CpuRegisters& r) {
    // The text ends at the first "$"; a text without one ends with its segment.
    Machine& m = kernelMachine();
    std::string text;
    for (uint32_t i = r.dx; i <= 0xFFFF; ++i) {
        char c = static_cast<char>(m.peekByte(r.ds, static_cast<uint16_t>(i)));
        if (c == '$') break;
        text.push_back(c);
    }
    writeConsole(text);
    r.setAl('$');
    r.carry = false;
}

}  // namespace pc::kernel
