// COPY SOURCE [TARGET]: one file's bytes into a target file. A target that
// is a drive or a directory receives the file under the source's own name;
// a missing target is the current directory; "*" and "?" in the target's
// name take the source name's characters, as DOS fills them. A device
// target (NUL, CON, PRN, LPT1) receives the bytes as the device takes them;
// AUX and the devices as sources are refused. A file is never copied onto
// itself (by any of its names or links), never over a read-only file, a
// directory or a host device or FIFO, and the target is either the whole
// copy or as it was, never written in place (file_replacement.h).

#include "pc/kernel/command_processor/copy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "pc/kernel/files/device_files.h"
#include "pc/kernel/files/file_error_words.h"
#include "pc/kernel/files/host_file_copy.h"
#include "pc/kernel/host/host_errors.h"
#include "pc/kernel/host/host_io.h"
#include "pc/kernel/names/dos_names.h"
#include "pc/kernel/names/paths.h"

namespace pc::kernel::command_processor {

namespace {

constexpr size_t deviceBlockBytes = 64 * 1024;

std::string messageFor(DosError error) {
    if (auto words = files::fileErrorWords(error)) return *words;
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
names::ResolvedPath currentDirectory() {
    names::ResolvedPath here;
    here.drive = names::driveTable().currentDrive;
    here.parts = names::driveTable().drives[static_cast<size_t>(here.drive)].current;
    return here;
}

std::string joinDos(const names::ResolvedPath& directory, const std::string& name) {
    std::string base = directory.dosPath();
    if (base.empty() || base.back() != '\\') base += '\\';
    return base + name;
}

// The file in `directory` that gets the name `dosName` (`hostName` on the
// host): an entry of that host name, else an entry of that DOS name, else
// a new file under the host name.
std::filesystem::path fileInDirectory(const names::ResolvedPath& directory,
                                      const std::string& dosName, const std::string& hostName) {
    std::filesystem::path sameHostName = directory.hostPath() / hostName;
    struct stat info {};
    if (host::hostLstat(sameHostName, info) == 0) return sameHostName;
    names::ResolvedPath byDosName;
    if (!names::resolvePath(joinDos(directory, dosName), byDosName,
                            names::LastPart::MayBeMissing) &&
        byDosName.found)
        return byDosName.hostPath();
    return sameHostName;
}

// The name a target template ("*.BAK", "A?C.*") gives the source's DOS name.
std::string filledName(const std::string& pattern, const std::string& sourceDosName) {
    std::string wanted = names::searchTemplate(pattern);
    std::string source = names::searchTemplate(sourceDosName);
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
DosResult findTarget(const std::string& typed, const names::ResolvedPath& source, Target& target) {
    const names::PathPart& name = source.parts.back();
    if (typed.empty()) {
        names::ResolvedPath here = currentDirectory();
        target.drive = here.drive;
        target.hostPath = fileInDirectory(here, name.dosName, name.hostName);
        return done;
    }
    names::ResolvedPath directory;
    std::string last;
    if (typed.find_first_of("*?") != std::string::npos &&
        !names::resolveParent(typed, directory, last) &&
        last.find_first_of("*?") != std::string::npos) {
        std::string pattern;
        if (!names::canonicalTypedName(last, true, pattern)) return DosError::pathNotFound;
        std::string filled = filledName(pattern, name.dosName);
        if (filled.empty()) return DosError::pathNotFound;
        target.drive = directory.drive;
        target.hostPath = fileInDirectory(directory, filled, filled);
        return done;
    }
    // "X:\DIR\" names a directory: resolution fails unless it exists.
    names::ResolvedPath resolved;
    if (DosResult error = names::resolvePath(typed, resolved, names::LastPart::MayBeMissing))
        return error;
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
int copyToDevice(Machine& m, int from, int sourceDrive, names::Device device, CommandOutput& out) {
    const std::string notReady = "Not ready error writing device PRN";
    if (DosResult error = files::openDevice(device, true))
        return failed(out, device == names::Device::Printer ? notReady : messageFor(*error));
    std::string block(deviceBlockBytes, '\0');
    DosResult error = done;
    bool reading = false;
    for (;;) {
        size_t got = 0;
        if (int e = host::hostRead(from, block.data(), block.size(), got)) {
            error = host::dataFailure(e, sourceDrive, false);
            reading = true;
            break;
        }
        if (got == 0) break;
        if ((error = files::writeDevice(device, std::string_view(block.data(), got)))) break;
        m.noteWork();
    }
    DosResult closeError = files::closeDevice(device);
    if (!error) error = closeError;
    if (error)
        return failed(out,
                      device == names::Device::Printer && !reading ? notReady : messageFor(*error));
    return copied(out);
}

int copyFile(Machine& m, const std::string& sourceText, const std::string& targetText,
             CommandOutput& out) {
    names::Device sourceDevice;
    if (DosResult error = names::deviceOfPath(sourceText, sourceDevice))
        return failed(out, messageFor(*error));
    if (sourceDevice != names::Device::None)
        return failed(out, "Cannot do binary reads from a device");
    names::ResolvedPath source;
    DosResult error = names::resolvePath(sourceText, source, names::LastPart::MustExist);
    if (error == DosError::invalidDrive) return failed(out, messageFor(DosError::invalidDrive));
    if (error || source.isRoot() || source.isDirectory)
        return failed(out, "File not found - " + sourceText);

    host::HostFd from;
    if (int e = host::hostOpen(source.hostPath(), O_RDONLY | O_NONBLOCK, from))
        return failed(out, messageFor(host::dataFailure(e, source.drive, false)));
    struct stat sourceInfo {};
    if (host::hostFstat(from.get(), sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode))
        return failed(out, messageFor(DosError::accessDenied));
    if (int e = host::hostMakeBlocking(from.get()))
        return failed(out, messageFor(host::dataFailure(e, source.drive, false)));

    names::Device targetDevice;
    if (DosResult e = names::deviceOfPath(targetText, targetDevice))
        return failed(out, messageFor(*e));
    if (targetDevice != names::Device::None)
        return copyToDevice(m, from.get(), source.drive, targetDevice, out);

    Target found;
    if (DosResult e = findTarget(targetText, source, found))
        return failed(out, messageFor(names::asPathError(*e)));
    // The file itself is what the copy replaces (a link to it stays), and
    // what must not be the source.
    files::ReplaceTarget target;
    DosResult refused = files::findReplaceTarget(found.hostPath, found.drive, target);
    if (target.exists && sameFile(sourceInfo, target.old))
        return failed(out, "File cannot be copied onto itself");
    if (refused) return failed(out, messageFor(*refused));

    files::CopyFailure failure = files::copyHostFile(from.get(), sourceInfo, target);
    if (failure.errnoValue != 0) {
        int drive = failure.reading ? source.drive : found.drive;
        return failed(out,
                      messageFor(host::dataFailure(failure.errnoValue, drive, !failure.reading)));
    }
    return copied(out);
}

}  // namespace

int copyCommand(Machine& m, const std::vector<std::string>& arguments, CommandOutput& out) {
    std::vector<std::string> names;
    for (const std::string& word : arguments) {
        if (!word.empty() && word[0] == '/') {
            // /B (binary) and /V (verify) change nothing for a file-to-file copy.
            std::string option = names::upperCased(word);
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
    return copyFile(m, names[0], names.size() == 2 ? names[1] : std::string(), out);
}

}  // namespace pc::kernel::command_processor
