// Console output of DOS programs: 09h and the built-in command processor's
// messages go through the BIOS teletype, so they land on the screen where
// the cursor stands, as DOS's console device puts them.

#include "pc/kernel/process/process.h"
#include "pc/machine/interrupts.h"

namespace pc::kernel::process {

void writeConsole(Machine& m, const std::string& bytes) {
    for (char c : bytes) {
        CpuRegisters video;
        video.setAh(videoFunction::teletype);
        video.setAl(static_cast<uint8_t>(c));
        video.bx = 0x0007;  // page 0, light grey on black
        m.interrupt(interruptVector::video, video);
    }
}

}  // namespace pc::kernel::process
