// DOS 0Eh select disk, 19h current disk, 36h free space, 47h current directory.

#include <sys/statvfs.h>

#include "pc/kernel/disk_geometry.h"
#include "pc/kernel/host_errors.h"
#include "pc/kernel/host_io.h"
#include "pc/kernel/kernel_machine.h"
#include "pc/kernel/paths.h"
#include "pc/kernel/services.h"

namespace pc::kernel {

namespace {

constexpr uint8_t lastDrive = 26;  // AL of 0Eh: the drive letters there are

}  // namespace

void selectDisk(CpuRegisters& r) {
    // An invalid drive is ignored, as DOS does; AL tells how many letters there are.
    if (isValidDrive(r.dl())) setCurrentDrive(r.dl());
    r.setAl(lastDrive);
}

void getCurrentDisk(CpuRegisters& r) {
    r.setAl(static_cast<uint8_t>(driveTable.currentDrive));
}

void getFreeSpace(CpuRegisters& r) {
    int drive = driveFromDosNumber(r.dl());
    if (drive < 0) {
        r.ax = 0xFFFF;
        r.carry = false;
        return;
    }
    struct statvfs info;
    if (int error = hostStatvfs(driveTable.drives[static_cast<size_t>(drive)].root, info)) {
        HostContext context{drive, false, true, false, true};
        hostFailure(error, context);
        // DOS has no error code for 36h: the drive reads as invalid.
        r.ax = 0xFFFF;
        r.carry = false;
        return;
    }
    uint64_t unit = info.f_frsize ? info.f_frsize : info.f_bsize;
    DiskGeometry g = diskGeometry(static_cast<uint64_t>(info.f_bavail) * unit,
                                  static_cast<uint64_t>(info.f_blocks) * unit);
    r.ax = g.sectorsPerCluster;
    r.bx = g.freeClusters;
    r.cx = g.bytesPerSector;
    r.dx = g.totalClusters;
    r.carry = false;
}

void getCurrentDirectory(CpuRegisters& r) {
    int drive = driveFromDosNumber(r.dl());
    if (drive < 0) return r.fail(15);
    ResolvedPath current;
    current.drive = drive;
    current.parts = driveTable.drives[static_cast<size_t>(drive)].current;
    std::string text = current.dosDirectoryText();
    text.resize(std::min<size_t>(text.size(), maxDirectoryPath - 1));
    kernelMachine().writeBytes(r.ds, r.si, text + '\0');
    r.ax = 0x0100;
    r.carry = false;
}

}  // namespace pc::kernel
