// DOS 3Ah remove directory, 3Bh change directory, 41h delete file, 56h rename.

#include "pc/kernel/files/directory_services.h"

#include <sys/stat.h>

#include "pc/kernel/host/host_errors.h"
#include "pc/kernel/host/host_io.h"
#include "pc/kernel/names/device_names.h"
#include "pc/kernel/names/paths.h"

namespace pc::kernel::files {

namespace {

bool sameEntry(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat x, y;
    return host::hostStat(a, x) == 0 && host::hostStat(b, y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
}

// Whether `directory` is the current directory of any drive, or (on its own
// drive) lies on the way to it.
bool holdsCurrentDirectory(const names::ResolvedPath& directory, bool orAbove) {
    for (int drive = 0; drive < 26; ++drive) {
        if (!names::isValidDrive(drive)) continue;
        const auto& current = names::driveTable().drives[static_cast<size_t>(drive)].current;
        if (drive == directory.drive && orAbove && current.size() >= directory.parts.size()) {
            bool above = true;
            for (size_t i = 0; i < directory.parts.size() && above; ++i)
                above = current[i].hostName == directory.parts[i].hostName;
            if (above) return true;
        }
        if (sameEntry(names::currentHostDirectory(drive), directory.hostPath())) return true;
    }
    return false;
}

// Done for a path that names no device; else `forDevice` (or the error of
// the device's directory).
DosResult deviceRefusal(const std::string& dosPath, DosError forDevice) {
    names::Device device;
    if (DosResult error = names::deviceOfPath(dosPath, device)) return error;
    if (device != names::Device::None) return forDevice;
    return done;
}

host::HostContext writingContext(const names::ResolvedPath& path) {
    host::HostContext context;
    context.drive = path.drive;
    context.writing = true;
    return context;
}

}  // namespace

DosResult removeDirectory(const std::string& dosPath) {
    if (DosResult error = deviceRefusal(dosPath, DosError::accessDenied)) return error;
    names::ResolvedPath directory;
    if (DosResult error = names::resolvePath(dosPath, directory)) return names::asPathError(*error);
    if (!directory.isDirectory || directory.isRoot()) return DosError::accessDenied;
    if (holdsCurrentDirectory(directory, false)) return DosError::removingCurrentDirectory;
    if (int error = host::hostRemoveDirectory(directory.hostPath()))
        return host::hostFailure(error, writingContext(directory));
    return done;
}

DosResult changeDirectory(const std::string& dosPath) {
    if (DosResult error = deviceRefusal(dosPath, DosError::pathNotFound)) return error;
    names::ResolvedPath directory;
    if (DosResult error = names::resolvePath(dosPath, directory)) return names::asPathError(*error);
    if (!directory.isDirectory) return DosError::pathNotFound;
    names::setCurrentDirectory(directory);
    return done;
}

DosResult deleteFile(const std::string& dosPath) {
    if (DosResult error = deviceRefusal(dosPath, DosError::accessDenied)) return error;
    names::ResolvedPath file;
    if (DosResult error = names::resolvePath(dosPath, file)) return error;
    // A hidden file is not listed: to DOS it is not there to delete.
    if (file.isDirectory || file.namesHiddenFile()) return DosError::fileNotFound;
    struct stat info;
    if (int error = host::hostStat(file.hostPath(), info)) {
        host::HostContext context;
        context.drive = file.drive;
        return host::hostFailure(error, context);
    }
    // Read-only files, and devices, FIFOs and sockets (system entries), are not DOS's to delete.
    if (!S_ISREG(info.st_mode) || !host::userMayWrite(info)) return DosError::accessDenied;
    if (int error = host::hostUnlink(file.hostPath()))
        return host::hostFailure(error, writingContext(file));
    return done;
}

DosResult renameFile(const std::string& fromDosPath, const std::string& toDosPath) {
    names::ResolvedPath from, to;
    if (DosResult error = deviceRefusal(fromDosPath, DosError::accessDenied)) return error;
    if (DosResult error = names::resolvePath(fromDosPath, from)) return error;
    if (DosResult error = deviceRefusal(toDosPath, DosError::accessDenied)) return error;
    if (DosResult error = names::resolvePath(toDosPath, to, names::LastPart::MayBeMissing))
        return error;
    // A hidden file is not there to rename, nor a name to rename a file to.
    if (from.namesHiddenFile()) return DosError::fileNotFound;
    if (to.drive != from.drive) return DosError::notSameDevice;
    // The host's rename would replace an existing target; DOS refuses.
    if (to.found || from.isRoot() || to.isRoot() || to.namesHiddenFile())
        return DosError::accessDenied;
    if (from.isDirectory) {
        // A directory is renamed where it is, never moved, and never while a
        // drive's current directory lies in it.
        if (from.hostParent() != to.hostParent()) return DosError::accessDenied;
        if (holdsCurrentDirectory(from, true)) return DosError::accessDenied;
    }
    if (int error = host::hostRename(from.hostPath(), to.hostPath(), true))
        return host::hostFailure(error, writingContext(from));
    return done;
}

}  // namespace pc::kernel::files
