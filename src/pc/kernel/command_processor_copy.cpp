// COPY SOURCE [TARGET]: one file's bytes into a target file. A target that
// is a drive or a directory receives the file under the source's own name;
// a missing target is the current directory; "*" and "?" in the target's
// name take the source name's characters, as DOS fills them. A device
// target (NUL, CON, PRN, LPT1) receives the bytes as the device takes them;
// AUX and the devices as sources are refused. A file is never copied onto
// itself (by any of its names or links), never over a read-only file, a
// directory or a host device or FIFO, and the target is either the whole
// copy or as it was, never written in place (file_replacement.h).

#include "pc/kernel/command_processor_copy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "pc/kernel/device_files.h"
#include "pc/kernel/dos_names.h"
#include "pc/kernel/file_error_words.h"
#include "pc/kernel/host_errors.h"
#include "pc/kernel/host_file_copy.h"
#include "pc/kernel/host_io.h"
#include "pc/kernel/kernel_machine.h"
#include "pc/kernel/paths.h"

namespace pc::kernel {

namespace {

constexpr size_t deviceBlockBytes = 64 * 1024;

std::string messageFor(DosError error) {
    if (auto words = fileErrorWords(error)) return *words;
    switch (error) {
        case DosError::invalidDrive:
            return "Invalid drive";
        case DosError::diskFull:
            return "Insufficient disk space";
        default:
            return "Disk error";
    }
}

// Ends a failed copy: the message and the count DOS adds.
int failed(CommandOutput& out, const std::string& message) {
    out.line(message);
    out.line("        0 File(s) copied");
    return 1;
}

int copied(CommandOutput& out) {
    out.line("        1 File(s) copied");
    return 0;
}

// The current directory of the current drive, the target of "COPY SOURCE".
ResolvedPath currentDirectory() {
    ResolvedPath here;
    here.drive = driveTable.currentDrive;
    here.parts = driveTable.drives[static_cast<size_t>(here.drive)].current;
    return here;
}

std::string joinDos(const ResolvedPath& directory, const std::string& name) {
    std::string base = directory.dosPath();
    if (base.empty() || base.back() != '\\') base += '\\';
    return base + name;
}

// The file in `directory` that gets the name `dosName` (`hostName` on the
// host): an entry of that host name, else an entry of that DOS name, else
// a new file under the host name.
std::filesystem::path fileInDirectory(const ResolvedPath& directory, const std::string& dosName,
                                      const std::string& hostName) {
    std::filesystem::path sameHostName = directory.hostPath() / hostName;
    struct stat info {};
    if (hostLstat(sameHostName, info) == 0) return sameHostName;
    ResolvedPath byDosName;
    if (!resolvePath(joinDos(directory, dosName), byDosName, LastPart::MayBeMissing) &&
        byDosName.found)
        return byDosName.hostPath();
    return sameHostName;
}

// The name a target template ("*.BAK", "A?C.*") gives the source's DOS name.
std::string filledName(const std::string& pattern, const std::string& sourceDosName) {
    std::string wanted = searchTemplate(pattern);
    std::string source = searchTemplate(sourceDosName);
    std::string base, extension;
    for (size_t i = 0; i < wanted.size(); ++i) {
        char c = wanted[i] == '?' ? source[i] : wanted[i];
        if (c == ' ') continue;
        (i < 8 ? base : extension).push_back(c);
    }
    return extension.empty() ? base : base + "." + extension;
}

// The host file a target names, and the drive it lies on.
struct Target {
    std::filesystem::path hostPath;
    int drive = 0;
};

// Finds the host file that `typed` names as the target ("" for none).
DosResult findTarget(const std::string& typed, const ResolvedPath& source, Target& target) {
    const PathPart& name = source.parts.back();
    if (typed.empty()) {
        ResolvedPath here = currentDirectory();
        target.drive = here.drive;
        target.hostPath = fileInDirectory(here, name.dosName, name.hostName);
        return done;
    }
    ResolvedPath directory;
    std::string last;
    if (typed.find_first_of("*?") != std::string::npos && !resolveParent(typed, directory, last) &&
        last.find_first_of("*?") != std::string::npos) {
        std::string pattern;
        if (!canonicalTypedName(last, true, pattern)) return DosError::pathNotFound;
        std::string filled = filledName(pattern, name.dosName);
        if (filled.empty()) return DosError::pathNotFound;
        target.drive = directory.drive;
        target.hostPath = fileInDirectory(directory, filled, filled);
        return done;
    }
    // "X:\DIR\" names a directory: resolution fails unless it exists.
    ResolvedPath resolved;
    if (DosResult error = resolvePath(typed, resolved, LastPart::MayBeMissing)) return error;
    target.drive = resolved.drive;
    target.hostPath = resolved.found && resolved.isDirectory
                          ? fileInDirectory(resolved, name.dosName, name.hostName)
                          : resolved.hostPath();
    return done;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The bytes into a DOS device, as the device takes them.
int copyToDevice(int from, int sourceDrive, Device device, CommandOutput& out) {
    const std::string notReady = "Not ready error writing device PRN";
    if (DosResult error = openDevice(device, true))
        return failed(out, device == Device::Printer ? notReady : messageFor(*error));
    std::string block(deviceBlockBytes, '\0');
    DosResult error = done;
    bool reading = false;
    for (;;) {
        size_t got = 0;
        if (int e = hostRead(from, block.data(), block.size(), got)) {
            error = dataFailure(e, sourceDrive, false);
            reading = true;
            break;
        }
        if (got == 0) break;
        if ((error = writeDevice(device, std::string_view(block.data(), got)))) break;
        kernelMachine().noteWork();
    }
    DosResult closeError = closeDevice(device);
    if (!error) error = closeError;
    if (error)
        return failed(out, device == Device::Printer && !reading ? notReady : messageFor(*error));
    return copied(out);
}

int copyFile(const std::string& sourceText, const std::string& targetText, CommandOutput& out) {
    Device sourceDevice;
    if (DosResult error = deviceOfPath(sourceText, sourceDevice))
        return failed(out, messageFor(*error));
    if (sourceDevice != Device::None) return failed(out, "Cannot do binary reads from a device");
    ResolvedPath source;
    DosResult error = resolvePath(sourceText, source, LastPart::MustExist);
    if (error == DosError::invalidDrive) return failed(out, messageFor(DosError::invalidDrive));
    if (error || source.isRoot() || source.isDirectory)
        return failed(out, "File not found - " + sourceText);

    HostFd from;
    if (int e = hostOpen(source.hostPath(), O_RDONLY | O_NONBLOCK, from))
        return failed(out, messageFor(dataFailure(e, source.drive, false)));
    struct stat sourceInfo {};
    if (hostFstat(from.get(), sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode))
        return failed(out, messageFor(DosError::accessDenied));
    if (int e = hostMakeBlocking(from.get()))
        return failed(out, messageFor(dataFailure(e, source.drive, false)));

    Device targetDevice;
    if (DosResult e = deviceOfPath(targetText, targetDevice)) return failed(out, messageFor(*e));
    if (targetDevice != Device::None)
        return copyToDevice(from.get(), source.drive, targetDevice, out);

    Target found;
    if (DosResult e = findTarget(targetText, source, found))
        return failed(out, messageFor(asPathError(*e)));
    // The file itself is what the copy replaces (a link to it stays), and
    // what must not be the source.
    ReplaceTarget target;
    DosResult refused = findReplaceTarget(found.hostPath, found.drive, target);
    if (target.exists && sameFile(sourceInfo, target.old))
        return failed(out, "File cannot be copied onto itself");
    if (refused) return failed(out, messageFor(*refused));

    CopyFailure failure = copyHostFile(from.get(), sourceInfo, target);
    if (failure.errnoValue != 0) {
        int drive = failure.reading ? source.drive : found.drive;
        return failed(out, messageFor(dataFailure(failure.errnoValue, drive, !failure.reading)));
    }
    return copied(out);
}

}  // namespace

int copyCommand(const std::vector<std::string>& arguments, CommandOutput& out) {
    std::vector<std::string> names;
    for (const std::string& word : arguments) {
        if (!word.empty() && word[0] == '/') {
            // /B (binary) and /V (verify) change nothing for a file-to-file copy.
            std::string option = upperCased(word);
            if (option == "/B" || option == "/V") continue;
            out.line("Invalid switch - " + word);
            return 1;
        }
        names.push_back(word);
    }
    if (names.empty()) {
        out.line("Required parameter missing");
        return 1;
    }
    if (names.size() > 2) {
        out.line("Too many parameters - " + names[2]);
        return 1;
    }
    return copyFile(names[0], names.size() == 2 ? names[1] : std::string(), out);
}

}  // namespace pc::kernel
