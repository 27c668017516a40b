// DOS 3Ah remove directory, 3Bh change directory, 41h delete file, 56h rename.
// A DOS device name (NUL, CON, PRN, LPT1, AUX) is no directory (3Bh: 3) and
// is never removed or renamed (3Ah, 41h, 56h: 5), whatever host entry bears
// its name.

#include <sys/stat.h>

#include "pc/kernel/device_names.h"
#include "pc/kernel/host_errors.h"
#include "pc/kernel/host_io.h"
#include "pc/kernel/kernel_machine.h"
#include "pc/kernel/paths.h"
#include "pc/kernel/services.h"

namespace pc::kernel {

namespace {

std::string pathAt(uint16_t segment, uint16_t offset) {
    return kernelMachine().readText(segment, offset, maxPathText + 2);
}

bool sameEntry(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat x, y;
    return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
}

// Whether `directory` is the current directory of any drive, or (on its own
// drive) lies on the way to it.
bool holdsCurrentDirectory(const ResolvedPath& directory, bool orAbove) {
    for (int drive = 0; drive < 26; ++drive) {
        if (!isValidDrive(drive)) continue;
        const auto& current = driveTable.drives[static_cast<size_t>(drive)].current;
        if (drive == directory.drive && orAbove && current.size() >= directory.parts.size()) {
            bool above = true;
            for (size_t i = 0; i < directory.parts.size() && above; ++i)
                above = current[i].hostName == directory.parts[i].hostName;
            if (above) return true;
        }
        if (sameEntry(currentHostDirectory(drive), directory.hostPath())) return true;
    }
    return false;
}

// 0 for a path that names no device; else the error for `device` (or the
// error of the device's directory).
uint16_t deviceRefusal(const std::string& dosPath, uint16_t forDevice) {
    Device device;
    if (int error = deviceOfPath(dosPath, device)) return static_cast<uint16_t>(error);
    return device == Device::None ? 0 : forDevice;
}

HostContext writingContext(const ResolvedPath& path) {
    HostContext context;
    context.drive = path.drive;
    context.writing = true;
    return context;
}

void succeed(CpuRegisters& r) {
    r.carry = false;
    r.ax = 0;
}

}  // namespace

void removeDirectory(CpuRegisters& r) {
    std::string path = pathAt(r.ds, r.dx);
    if (uint16_t error = deviceRefusal(path, 5)) return r.fail(error);
    ResolvedPath directory;
    if (int error = resolvePath(path, directory))
        return r.fail(static_cast<uint16_t>(error == 2 ? 3 : error));
    if (!directory.isDirectory || directory.isRoot()) return r.fail(5);
    if (holdsCurrentDirectory(directory, false)) return r.fail(16);
    if (int error = hostRemoveDirectory(directory.hostPath()))
        return r.fail(hostFailure(error, writingContext(directory)));
    succeed(r);
}

void changeDirectory(CpuRegisters& r) {
    std::string path = pathAt(r.ds, r.dx);
    if (uint16_t error = deviceRefusal(path, 3)) return r.fail(error);
    ResolvedPath directory;
    if (int error = resolvePath(path, directory))
        return r.fail(static_cast<uint16_t>(error == 2 ? 3 : error));
    if (!directory.isDirectory) return r.fail(3);
    setCurrentDirectory(directory);
    succeed(r);
}

void deleteFile(CpuRegisters& r) {
    std::string path = pathAt(r.ds, r.dx);
    if (uint16_t error = deviceRefusal(path, 5)) return r.fail(error);
    ResolvedPath file;
    if (int error = resolvePath(path, file)) return r.fail(static_cast<uint16_t>(error));
    if (file.isDirectory) return r.fail(2);
    struct stat info;
    if (int error = hostStat(file.hostPath(), info)) {
        HostContext context;
        context.drive = file.drive;
        return r.fail(hostFailure(error, context));
    }
    // Read-only files, and devices, FIFOs and sockets (system entries), are not DOS's to delete.
    if (!S_ISREG(info.st_mode) || !userMayWrite(info)) return r.fail(5);
    if (int error = hostUnlink(file.hostPath()))
        return r.fail(hostFailure(error, writingContext(file)));
    succeed(r);
}

void renameFile(CpuRegisters& r) {
    std::string fromPath = pathAt(r.ds, r.dx), toPath = pathAt(r.es, r.di);
    ResolvedPath from, to;
    if (uint16_t error = deviceRefusal(fromPath, 5)) return r.fail(error);
    if (int error = resolvePath(fromPath, from)) return r.fail(static_cast<uint16_t>(error));
    if (uint16_t error = deviceRefusal(toPath, 5)) return r.fail(error);
    if (int error = resolvePath(toPath, to, LastPart::MayBeMissing))
        return r.fail(static_cast<uint16_t>(error));
    if (to.drive != from.drive) return r.fail(17);
    // The host's rename would replace an existing target; DOS refuses.
    if (to.found || from.isRoot() || to.isRoot()) return r.fail(5);
    if (from.isDirectory) {
        // A directory is renamed where it is, never moved, and never while a
        // drive's current directory lies in it.
        if (from.hostParent() != to.hostParent()) return r.fail(5);
        if (holdsCurrentDirectory(from, true)) return r.fail(5);
    }
    if (int error = hostRename(from.hostPath(), to.hostPath(), true))
        return r.fail(hostFailure(error, writingContext(from)));
    succeed(r);
}

}  // namespace pc::kernel
