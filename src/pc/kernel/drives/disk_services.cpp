// DOS 0Eh select disk, 19h current disk, 36h free space, 47h current directory.

#include "pc/kernel/drives/disk_services.h"

#include <sys/statvfs.h>

#include <algorithm>

#include "pc/kernel/drives/drives_state.h"
#include "pc/kernel/host/host_errors.h"
#include "pc/kernel/host/host_io.h"
#include "pc/kernel/host/installed.h"
#include "pc/kernel/names/paths.h"

namespace pc::kernel::drives {

namespace {

constexpr uint8_t lastDrive = 26;  // the drive letters there are

}  // namespace

uint8_t selectDisk(int drive) {
    // An invalid drive leaves the default as it was, and the caller gets the same count either
    // way, so the return value does not tell whether the switch happened.
    if (names::isValidDrive(drive)) names::setCurrentDrive(drive);
    return lastDrive;
}

int currentDisk() {
    return names::driveTable().currentDrive;
}

std::optional<DiskGeometry> freeSpace(int dosDriveNumber) {
    int drive = names::driveFromDosNumber(dosDriveNumber);
    // This must come before the cast to size_t below, which would turn a negative drive into a
    // huge index.
    if (drive < 0) return std::nullopt;
    struct statvfs info;
    if (int error =
            host::hostStatvfs(names::driveTable().drives[static_cast<size_t>(drive)].root, info)) {
        host::HostContext context{drive, false, true, false, true};
        host::hostFailure(error, context);
        return std::nullopt;
    }
    // statvfs counts blocks in f_frsize units; f_bsize stands in when that field is 0. With
    // 4096-byte units, 1000 available blocks give 4,096,000 bytes.
    uint64_t unit = info.f_frsize ? info.f_frsize : info.f_bsize;
    uint64_t freeBytes = static_cast<uint64_t>(info.f_bavail) * unit;
    uint64_t totalBytes = static_cast<uint64_t>(info.f_blocks) * unit;
    // One answer is remembered for all drives, matched by its two byte counts alone. Asking about
    // drives of different sizes in turn replaces it each time.
    RememberedGeometry& last = host::Installed<DrivesState>::record().lastFreeSpace;
    if (!last.valid || last.freeBytes != freeBytes || last.totalBytes != totalBytes)
        last = RememberedGeometry{freeBytes, totalBytes, diskGeometry(freeBytes, totalBytes), true};
    return last.geometry;
}

DosResult currentDirectory(int dosDriveNumber, std::string& text) {
    int drive = names::driveFromDosNumber(dosDriveNumber);
    if (drive < 0) return DosError::invalidDrive;
    names::ResolvedPath current;
    current.drive = drive;
    current.parts = names::driveTable().drives[static_cast<size_t>(drive)].current;
    text = current.dosDirectoryText();
    // The min matters: resize alone would pad a shorter path with NUL characters.
    text.resize(std::min<size_t>(text.size(), names::maxDirectoryPath - 1));
    return done;
}

}  // namespace pc::kernel::drives
