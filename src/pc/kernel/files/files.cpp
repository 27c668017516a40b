// The program's own file input and output through DOS paths.

#include "pc/kernel/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "pc/bios/printer.h"
#include "pc/kernel/files/device_files.h"
#include "pc/kernel/files/file_failures.h"
#include "pc/kernel/files/file_table.h"
#include "pc/kernel/host/host_errors.h"
#include "pc/kernel/host/kernel_machine.h"
#include "pc/kernel/names/paths.h"

namespace pc::kernel::files {

namespace {

// The outcome of a device call: the printer's failure is "not ready".
DosResult deviceOutcome(names::Device device, DosResult result) {
    // An empty result is success, and lastError then keeps the words of an earlier failure.
    if (!result) return done;
    fileTable().lastError =
        device == names::Device::Printer && *result == DosError::failedOnCriticalError
            ? "Printer not ready"
            : dosWords(*result);
    return result;
}

// The pointer leads into the table's map, so it holds only until that handle is erased; null means
// the handle is not open.
OpenFile* lookUp(int handle) {
    auto it = fileTable().files.find(handle);
    return it == fileTable().files.end() ? nullptr : &it->second;
}

// The lowest free handle. The map runs in ascending order, so the first key that differs from the
// count marks a gap: with 5, 6 and 8 open the answer is 7, with none open it is 5. The limit on
// open files is openFile's to check beforehand.
int unusedHandle() {
    int handle = firstFileHandle;
    for (const auto& [used, file] : fileTable().files) {
        if (used != handle) break;
        ++handle;
    }
    return handle;
}

// A regular file the user may write, for the calls that change or remove it.
DosResult checkWritableFile(const names::ResolvedPath& path) {
    struct stat info;
    if (int error = host::hostStat(path.hostPath(), info))
        return hostFailed(error, path.drive, false);
    // The host decides a remove or rename by the permissions of the directory, not of the file, so
    // this test is what keeps a read-only file from being removed or replaced.
    if (!S_ISREG(info.st_mode) || !host::userMayWrite(info)) return refuse(DosError::accessDenied);
    return done;
}

// A device is never removed or renamed as a file: access denied, or the
// error of its directory.
DosResult refuseDevice(const std::string& dosPath) {
    names::Device device;
    if (DosResult error = names::deviceOfPath(dosPath, device)) return refuse(*error);
    if (device != names::Device::None) return refuse(DosError::accessDenied);
    return done;
}

}  // namespace

// Only a printer needs a call of its own here; the host descriptors close as the map's entries are
// destroyed after this body.
FileTable::~FileTable() {
    for (auto& [handle, file] : files)
        if (file.device == names::Device::Printer) bios::closePrinter();
}

DosResult openFile(const std::string& dosPath, OpenMode mode, int& handle) {
    host::kernelMachine().noteWork();
    // Set first, so that every failure below leaves the caller with -1 and not an old handle.
    handle = -1;
    bool writing = mode != OpenMode::Read;
    names::Device device;
    if (DosResult error = names::deviceOfPath(dosPath, device)) return refuse(*error);
    if (device != names::Device::None) {
        // Tested before openDevice, so that a full table refuses without having opened the device.
        if (fileTable().files.size() >= maxOpenFiles) return refuse(DosError::tooManyOpenFiles);
        if (DosResult error = deviceOutcome(device, openDevice(device, writing))) return error;
        handle = unusedHandle();
        fileTable().files[handle] =
            OpenFile{host::HostFd{}, names::driveTable().currentDrive, device};
        return done;
    }
    names::ResolvedPath path;
    // Create and Update may name a file that is not there yet; Read may not.
    names::LastPart last = writing ? names::LastPart::MayBeMissing : names::LastPart::MustExist;
    if (DosResult error = names::resolvePath(dosPath, path, last)) return refuse(*error);
    if (path.found && path.isDirectory) return refuseNotRegular(S_IFDIR);
    // A hidden file is read, never written: the user cannot see it.
    if (writing && path.namesHiddenFile()) return refuse(DosError::accessDenied);
    // These checks come before the open because opening can itself have effects: Create's O_TRUNC
    // would already have emptied the file.
    if (path.found) {
        struct stat info;
        if (int error = host::hostStat(path.hostPath(), info))
            return hostFailed(error, path.drive, false);
        // Devices and FIFOs could block the program; read-only files stay unwritten.
        if (!S_ISREG(info.st_mode)) return refuseNotRegular(info.st_mode);
        if (writing && !host::userMayWrite(info)) return refuse(DosError::accessDenied);
    }
    if (fileTable().files.size() >= maxOpenFiles) return refuse(DosError::tooManyOpenFiles);
    // A FIFO may take the name between the check above and the open; O_NONBLOCK keeps the open
    // from waiting on it. The flag is taken off again once the file is known to be regular.
    int flags = O_NONBLOCK;
    switch (mode) {
        case OpenMode::Read:
            flags |= O_RDONLY;
            break;
        case OpenMode::Create:
            flags |= O_WRONLY | O_CREAT | O_TRUNC;
            break;
        case OpenMode::Update:
            // No O_TRUNC here: the old content stays, and writing starts at offset 0 unless
            // seekFile moves it.
            flags |= O_RDWR | O_CREAT;
            break;
    }
    host::HostFd fd;
    if (int error = host::hostOpen(path.hostPath(), flags, fd))
        return hostFailed(error, path.drive, writing);
    // Asks the descriptor, not the name, so the answer is about the file really opened even if the
    // name was changed since the first check. On a refusal fd closes itself.
    struct stat opened;
    if (host::hostFstat(fd.get(), opened) != 0) return refuse(DosError::accessDenied);
    if (!S_ISREG(opened.st_mode)) return refuseNotRegular(opened.st_mode);
    if (int error = host::hostMakeBlocking(fd.get())) return hostFailed(error, path.drive, writing);
    handle = unusedHandle();
    fileTable().files[handle] = OpenFile{std::move(fd), path.drive};
    return done;
}

DosResult readFile(int handle, std::string& into, size_t count) {
    host::kernelMachine().noteWork();
    into.clear();
    OpenFile* file = lookUp(handle);
    if (!file) return refuse(DosError::invalidHandle);
    // A device read is not given count; how much arrives is up to readDevice.
    if (file->device != names::Device::None)
        return deviceOutcome(file->device, readDevice(file->device, into));
    // The string serves as the read buffer, then is cut to what came: a count of 512 with 100
    // bytes left gives 100. At the end of the file the result is done with an empty string, so
    // callers tell the end by that.
    into.resize(count);
    size_t got = 0;
    int error = host::hostRead(file->fd.get(), into.data(), count, got);
    into.resize(got);
    if (error) {
        // Bytes read before the error are dropped; a failed read hands over nothing.
        into.clear();
        return hostFailed(error, file->drive, false);
    }
    return done;
}

DosResult writeFile(int handle, std::string_view bytes) {
    host::kernelMachine().noteWork();
    OpenFile* file = lookUp(handle);
    if (!file) return refuse(DosError::invalidHandle);
    if (file->device != names::Device::None)
        return deviceOutcome(file->device, writeDevice(file->device, bytes));
    if (int error = host::hostWrite(file->fd.get(), bytes.data(), bytes.size()))
        return hostFailed(error, file->drive, true);
    return done;
}

DosResult seekFile(int handle, uint64_t position) {
    host::kernelMachine().noteWork();
    OpenFile* file = lookUp(handle);
    if (!file) return refuse(DosError::invalidHandle);
    if (file->device != names::Device::None) return done;  // a device has no position
    // off_t is signed, so a position from 2^63 up would turn negative in the cast below; it fails
    // as EINVAL instead.
    if (position > static_cast<uint64_t>(INT64_MAX)) return hostFailed(EINVAL, file->drive, false);
    off_t at = 0;
    if (int error = host::hostSeek(file->fd.get(), static_cast<off_t>(position), SEEK_SET, at))
        return hostFailed(error, file->drive, false);
    return done;
}

DosResult fileSize(int handle, uint64_t& size) {
    host::kernelMachine().noteWork();
    size = 0;
    OpenFile* file = lookUp(handle);
    if (!file) return refuse(DosError::invalidHandle);
    // A device counts as a success with size 0.
    if (file->device != names::Device::None) return done;
    struct stat info;
    if (int error = host::hostFstat(file->fd.get(), info))
        return hostFailed(error, file->drive, false);
    size = static_cast<uint64_t>(info.st_size);
    return done;
}

DosResult closeFile(int handle) {
    host::kernelMachine().noteWork();
    auto it = fileTable().files.find(handle);
    if (it == fileTable().files.end()) return refuse(DosError::invalidHandle);
    // The handle is gone whatever the close says.
    OpenFile file = std::move(it->second);
    // The entry was moved out first, so the descriptor lives on in the local file while the number
    // is free for the next open.
    fileTable().files.erase(it);
    if (file.device != names::Device::None)
        return deviceOutcome(file.device, closeDevice(file.device));
    // Closed by hand because a destructor could not report the error; the host may tell of a
    // failed write only now, hence the failure counts as one of writing.
    if (int error = file.fd.close()) return hostFailed(error, file.drive, true);
    return done;
}

DosResult replaceFile(const std::string& fromDosPath, const std::string& toDosPath) {
    host::kernelMachine().noteWork();
    names::ResolvedPath from, to;
    // Both names are tested for devices before either is resolved as a file.
    if (DosResult error = refuseDevice(fromDosPath)) return error;
    if (DosResult error = refuseDevice(toDosPath)) return error;
    if (DosResult error = names::resolvePath(fromDosPath, from)) return refuse(*error);
    if (DosResult error = names::resolvePath(toDosPath, to, names::LastPart::MayBeMissing))
        return refuse(*error);
    if (from.drive != to.drive) return refuse(DosError::notSameDevice);
    if (from.isDirectory || (to.found && to.isDirectory)) return refuse(DosError::accessDenied);
    // A hidden source is reported as if it did not exist, while a hidden target is refused, since
    // the rename would write over it.
    if (from.namesHiddenFile()) return refuse(DosError::fileNotFound);
    if (to.namesHiddenFile()) return refuse(DosError::accessDenied);
    // A target that does not exist yet has no mode to check.
    if (to.found)
        if (DosResult error = checkWritableFile(to)) return error;
    if (int error = host::hostRename(from.hostPath(), to.hostPath(), false))
        return hostFailed(error, from.drive, true);
    return done;
}

DosResult removeFile(const std::string& dosPath) {
    host::kernelMachine().noteWork();
    names::ResolvedPath path;
    if (DosResult error = refuseDevice(dosPath)) return error;
    if (DosResult error = names::resolvePath(dosPath, path)) return refuse(*error);
    // Must come before checkWritableFile, which would answer access denied for a directory instead
    // of file not found.
    if (path.isDirectory || path.namesHiddenFile()) return refuse(DosError::fileNotFound);
    if (DosResult error = checkWritableFile(path)) return error;
    if (int error = host::hostUnlink(path.hostPath())) return hostFailed(error, path.drive, true);
    return done;
}

std::string lastErrorText() {
    // Successful calls do not reset this text, so it is meaningful only right after a call that
    // failed.
    return fileTable().lastError;
}

bool hostPathOf(const std::string& dosPath, std::filesystem::path& hostPath) {
    host::kernelMachine().noteWork();
    names::Device device;
    // Failures here give only false: lastError and hostPath stay untouched, as refuse is not
    // called.
    if (names::deviceOfPath(dosPath, device) || device != names::Device::None) return false;
    names::ResolvedPath path;
    // The last part may be missing, so true does not mean that the file exists.
    if (names::resolvePath(dosPath, path, names::LastPart::MayBeMissing)) return false;
    hostPath = path.hostPath();
    return true;
}

}  // namespace pc::kernel::files
