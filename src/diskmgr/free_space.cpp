#include "diskmgr/free_space.h"

#include "diskmgr/drive_number.h"
#include "diskmgr/view_state.h"
#include "doscall/call_dos.h"

namespace diskmgr {

namespace {

double word(int16_t high, int16_t low) {
    return static_cast<double>(((high & 0xFF) << 8) | (low & 0xFF));
}

}  // namespace

void readFreeSpace() {
    dos::regs.ah = 0x36;
    dos::regs.dl = static_cast<int16_t>(driveNumberOf(view.viewDisk));
    doscall::callDos();
    const double ax = word(dos::regs.ah, dos::regs.al);
    // The fields hold what they held before the call when it failed, and an
    // invalid drive answers AX = FFFFh: neither is a size.
    if (dos::regs.dosStatus != dos::dosSuccess || ax == 0xFFFF) {
        view.freeSpace = 0;
        return;
    }
    view.freeSpace = ax * word(dos::regs.bh, dos::regs.bl) * word(dos::regs.ch, dos::regs.cl);
}

}  // namespace diskmgr
