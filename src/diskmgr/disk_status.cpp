/*
 * Asks DOS for its release, current directory, current disk and free space, and draws the status
 * block. Each question loads the shared dos::regs, runs callDos and reads the answer from the same
 * registers, so they must be read before another call. Release and free space are kept in view,
 * where drawStatusBlock finds them; it asks DOS nothing itself.
 */
#include "diskmgr/disk_status.h"

#include <cmath>

#include "config/configuration.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/formats.h"
#include "diskmgr/view_state.h"
#include "dos/data_segment.h"
#include "doscall/call_dos.h"
#include "ui/video.h"

namespace diskmgr {

namespace {

constexpr size_t directoryBufferBytes = 64;

// Drops the upper bits and the sign: a field holding -1 reads as 255.
int low(int16_t field) {
    return field & 0xFF;
}

// The 16-bit count in a pair of byte fields, unsigned.
double word(int16_t highField, int16_t lowField) {
    return static_cast<double>(low(highField) << 8 | low(lowField));
}

}  // namespace

void readDosRelease() {
    dos::regs.ah = dos::dosFunction::getVersion;
    doscall::callDos();
    // Major number in AL, minor in AH as hundredths: 3 and 30 become 3.3.
    view.dosRelease = low(dos::regs.al) + low(dos::regs.ah) / 100.0;
}

std::string readCurrentDirectory(int drive) {
    dos::putBytes(dos::place::directoryBuffer, std::string(directoryBufferBytes, ' '));
    dos::regs.ah = dos::dosFunction::getCurrentDirectory;
    dos::regs.dl = static_cast<int16_t>(drive);
    dos::regs.si = dos::place::directoryBuffer;
    doscall::callDos();
    if (!dos::regs.status().isSuccess()) return {};
    const std::string buffer = dos::getBytes(dos::place::directoryBuffer, directoryBufferBytes);
    // DOS ends the path with a zero byte; the blanks behind it are cut off here.
    return buffer.substr(0, buffer.find('\0'));
}

std::string readCurrentDisk() {
    dos::regs.ah = dos::dosFunction::getCurrentDisk;
    doscall::callDos();
    // DOS counts drives from 0 here, so 2 gives "C:".
    return std::string(1, static_cast<char>(low(dos::regs.al) + 65)) + ":";
}

void readFreeSpace() {
    dos::regs.ah = dos::dosFunction::getFreeSpace;
    dos::regs.dl = static_cast<int16_t>(driveNumberOf(view.viewDisk));
    doscall::callDos();
    const double ax = word(dos::regs.ah, dos::regs.al);
    // The fields hold what they held before the call when it failed, and an
    // invalid drive answers AX = FFFFh: neither is a size.
    if (!dos::regs.status().isSuccess() || ax == 0xFFFF) {
        view.freeSpace = 0;
        return;
    }
    // Sectors per cluster, free clusters and bytes per sector: 8 * 1000 * 512 is 4,096,000. The
    // product can exceed 32 bits, hence double.
    view.freeSpace = ax * word(dos::regs.bh, dos::regs.bl) * word(dos::regs.ch, dos::regs.cl);
}

std::string releaseText() {
    // Rounded, since a release such as 3.3 has no exact binary value and cutting off could lose a
    // hundredth.
    const long hundredths = std::lround(view.dosRelease * 100);
    std::string text = std::to_string(hundredths / 100);
    // Adding 100 keeps a leading zero: 1 becomes 101 and then "01". With end zeros dropped, 3.30
    // shows as "3.3" and 5.00 as "5".
    std::string minor = std::to_string(100 + hundredths % 100).substr(1);
    while (!minor.empty() && minor.back() == '0') minor.pop_back();
    if (!minor.empty()) text += "." + minor;
    return text;
}

// Shows what view and the file table hold at this moment, so the values must be read beforehand.
void drawStatusBlock() {
    const int attribute = config::screenAttributes.secondTitleAttr;
    // Every label ends in column 13; numbers carry one leading blank.
    ui::writeText("Release:  " + releaseText(), 5, 5, attribute);
    ui::writeText("Disk: " + view.viewDisk.substr(0, 1), 6, 8, attribute);
    ui::writeText("Directory: " + view.viewDirName, 7, 3, attribute);
    ui::writeText("Dir Space: " + formatSize(view.dirSpace), 8, 3, attribute);
    ui::writeText("Free Space: " + formatSize(view.freeSpace), 9, 2, attribute);
    ui::writeText("Files:  " + std::to_string(tables().fileCount), 10, 7, attribute);
}

}  // namespace diskmgr
