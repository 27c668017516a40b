// DOS 0Eh select disk, 19h current disk, 36h free space, 47h current directory.

#include "pc/kernel/disk_services.h"

#include <sys/statvfs.h>

#include <algorithm>

#include "pc/kernel/host_errors.h"
#include "pc/kernel/host_io.h"
#include "pc/kernel/paths.h"

namespace pc::kernel {

namespace {

constexpr uint8_t lastDrive = 26;  // the drive letters there are

}  // namespace

// An invalid drive leaves the current one unchanged and returns the same count, so a caller
// detects refusal only by comparing currentDisk afterwards.
uint8_t selectDisk(int drive) {
    if (isValidDrive(drive)) setCurrentDrive(drive);
    return lastDrive;
}

int currentDisk() {
    return driveTable.currentDrive;
}

std::optional<DiskGeometry> freeSpace(int dosDriveNumber) {
    int drive = driveFromDosNumber(dosDriveNumber);
    if (drive < 0) return std::nullopt;
    struct statvfs info;
    if (int error = hostStatvfs(driveTable.drives[static_cast<size_t>(drive)].root, info)) {
        HostContext context{drive, false, true, false, true};
        // The DOS error code returned here is dropped, as the caller learns of failure only
        // through the empty result.
        hostFailure(error, context);
        return std::nullopt;
    }
    // statvfs counts blocks in f_frsize units; f_bsize stands in where that is reported as 0.
    uint64_t unit = info.f_frsize ? info.f_frsize : info.f_bsize;
    return diskGeometry(static_cast<uint64_t>(info.f_bavail) * unit,
                        static_cast<uint64_t>(info.f_blocks) * unit);
}

DosResult currentDirectory(int dosDriveNumber, std::string& text) {
    int drive = driveFromDosNumber(dosDriveNumber);
    if (drive < 0) return DosError::invalidDrive;
    // The path is filled in from the drive table rather than resolved, just to have its text
    // formatted.
    ResolvedPath current;
    current.drive = drive;
    current.parts = driveTable.drives[static_cast<size_t>(drive)].current;
    text = current.dosDirectoryText();
    // Longer text is cut without an error; the min keeps resize from padding shorter text with
    // zero bytes.
    text.resize(std::min<size_t>(text.size(), maxDirectoryPath - 1));
    return done;
}

}  // namespace pc::kernel
