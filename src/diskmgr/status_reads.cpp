/*
 * Asks DOS for its release, current directory and default drive through the shared register set,
 * so each call overwrites what an earlier request left there.
 */
#include "diskmgr/status_reads.h"

#include "diskmgr/view_state.h"
#include "dos/data_segment.h"
#include "doscall/call_dos.h"

namespace diskmgr {

namespace {

constexpr size_t directoryBufferBytes = 64;

int low(int16_t field) {
    return field & 0xFF;
}

}  // namespace

void readDosRelease() {
    dos::regs.ah = 0x30;
    doscall::callDos();
    // AL 3 and AH 30 give 3.3.
    view.dosRelease = low(dos::regs.al) + low(dos::regs.ah) / 100.0;
}

std::string readCurrentDirectory(int drive) {
    dos::putBytes(dos::place::directoryBuffer, std::string(directoryBufferBytes, ' '));
    dos::regs.ah = 0x47;
    dos::regs.dl = static_cast<int16_t>(drive);
    dos::regs.si = dos::place::directoryBuffer;
    doscall::callDos();
    // On failure the buffer holds only the blanks put there above, not a directory.
    if (dos::regs.dosStatus != dos::dosSuccess) return {};
    const std::string buffer = dos::getBytes(dos::place::directoryBuffer, directoryBufferBytes);
    return buffer.substr(0, buffer.find('\0'));
}

std::string readCurrentDisk() {
    dos::regs.ah = 0x19;
    doscall::callDos();
    // AL counts drives from 0, so 2 gives "C:"; readCurrentDirectory counts them from 1.
    return std::string(1, static_cast<char>(low(dos::regs.al) + 65)) + ":";
}

}  // namespace diskmgr
