// COPY SOURCE [TARGET]: the source file's bytes into a target file, which
// is overwritten in place when it exists. A target that is a drive or a
// directory receives the file under the source's own name; a missing
// target is the current directory. A file is never copied onto itself, and
// the copy streams in blocks, so a big file never sits in memory whole.

#include "pc/kernel/command_processor_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <vector>

#include "pc/kernel/file_error_words.h"
#include "pc/kernel/host_errors.h"
#include "pc/kernel/host_io.h"
#include "pc/kernel/kernel_machine.h"
#include "pc/kernel/paths.h"

namespace pc::kernel {

namespace {

constexpr size_t blockBytes = 64 * 1024;

std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

std::string messageFor(int dosError) {
    if (auto words = fileErrorWords(dosError)) return *words;
    switch (dosError) {
        case 15:
            return "Invalid drive";
        case 39:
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

// The host file a target names, and the drive it lies on.
struct Target {
    std::filesystem::path hostPath;
    int drive = 0;
};

// The current directory of the current drive, the target of "COPY SOURCE".
ResolvedPath currentDirectory() {
    ResolvedPath here;
    here.drive = driveTable.currentDrive;
    here.parts = driveTable.drives[here.drive].current;
    return here;
}

std::string joinDos(const ResolvedPath& directory, const std::string& name) {
    std::string base = directory.dosPath();
    if (base.empty() || base.back() != '\\') base += '\\';
    return base + name;
}

// The file in `directory` that gets the source's name: an entry of that
// host name, else an entry of the source's DOS name, else a new file under
// the source's host name.
std::filesystem::path fileInDirectory(const ResolvedPath& directory, const PathPart& source) {
    std::filesystem::path sameHostName = directory.hostPath() / source.hostName;
    struct stat info {};
    if (hostLstat(sameHostName, info) == 0) return sameHostName;
    ResolvedPath byDosName;
    if (resolvePath(joinDos(directory, source.dosName), byDosName, LastPart::MayBeMissing) == 0 &&
        byDosName.found)
        return byDosName.hostPath();
    return sameHostName;
}

// Finds the target for `typed` ("" when none was given). Returns 0 or a DOS error.
int findTarget(const std::string& typed, const PathPart& source, Target& target) {
    if (typed.empty()) {
        ResolvedPath here = currentDirectory();
        target.drive = here.drive;
        target.hostPath = fileInDirectory(here, source);
        return 0;
    }
    // "X:\DIR\" names a directory: resolution fails unless it exists.
    ResolvedPath resolved;
    if (int error = resolvePath(typed, resolved, LastPart::MayBeMissing)) return error;
    target.drive = resolved.drive;
    if (resolved.found && resolved.isDirectory) {
        target.hostPath = fileInDirectory(resolved, source);
        return 0;
    }
    target.hostPath = resolved.hostPath();
    return 0;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Copies the bytes; returns 0 or a DOS error code.
int copyBytes(int from, int to, int sourceDrive, int targetDrive) {
    std::vector<char> block(blockBytes);
    for (;;) {
        size_t got = 0;
        if (int error = hostRead(from, block.data(), block.size(), got)) {
            HostContext context;
            context.drive = sourceDrive;
            context.directoryArea = false;
            return hostFailure(error, context);
        }
        if (got == 0) return 0;
        if (int error = hostWrite(to, block.data(), got)) {
            HostContext context;
            context.drive = targetDrive;
            context.writing = true;
            context.directoryArea = false;
            return hostFailure(error, context);
        }
        kernelMachine().noteWork();
    }
}

int copyFile(const std::string& sourceText, const std::string& targetText, CommandOutput& out) {
    ResolvedPath source;
    int error = resolvePath(sourceText, source, LastPart::MustExist);
    if (error == 15) return failed(out, messageFor(15));
    if (error != 0 || source.isRoot() || source.isDirectory)
        return failed(out, "File not found - " + sourceText);

    HostFd from;
    if (int e = hostOpen(source.hostPath(), O_RDONLY | O_NONBLOCK, from)) {
        HostContext context;
        context.drive = source.drive;
        return failed(out, messageFor(hostFailure(e, context)));
    }
    struct stat sourceInfo {};
    if (fstat(from.get(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode))
        return failed(out, messageFor(5));

    Target target;
    if (int e = findTarget(targetText, source.parts.back(), target))
        return failed(out, messageFor(e == 2 ? 3 : e));

    // Open the target without cutting it, so that a target that is the
    // source itself (by any name or link) is found before a byte is lost.
    HostFd to;
    bool created = true;
    int e = hostOpen(target.hostPath, O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK, to);
    if (e == EEXIST) {
        created = false;
        e = hostOpen(target.hostPath, O_WRONLY | O_NONBLOCK, to);
    }
    if (e != 0) {
        HostContext context;
        context.drive = target.drive;
        context.writing = true;
        return failed(out, messageFor(hostFailure(e, context)));
    }
    struct stat targetInfo {};
    if (fstat(to.get(), &targetInfo) != 0) return failed(out, messageFor(5));
    if (sameFile(sourceInfo, targetInfo)) return failed(out, "File cannot be copied onto itself");
    // Devices take the bytes as they come; anything else but a file is refused.
    bool regular = S_ISREG(targetInfo.st_mode);
    if (!regular && !S_ISCHR(targetInfo.st_mode)) return failed(out, messageFor(5));

    int copyError = 0;
    if (regular && ftruncate(to.get(), 0) != 0) copyError = 5;
    if (copyError == 0) copyError = copyBytes(from.get(), to.get(), source.drive, target.drive);
    if (copyError == 0 && regular) {
        // COPY keeps the source's date and time.
        std::array<struct timespec, 2> times{};
        times[0].tv_nsec = UTIME_NOW;
        times[1] = sourceInfo.st_mtim;
        futimens(to.get(), times.data());
    }
    if (int closeError = to.close(); copyError == 0 && closeError != 0)
        copyError = closeError == ENOSPC || closeError == EDQUOT ? 39 : 5;
    if (copyError != 0) {
        // A file this copy created and could not fill is no copy: it goes.
        if (created) hostUnlink(target.hostPath);
        return failed(out, messageFor(copyError));
    }
    out.line("        1 File(s) copied");
    return 0;
}

}  // namespace

int copyCommand(const std::vector<std::string>& arguments, CommandOutput& out) {
    std::vector<std::string> names;
    for (const std::string& word : arguments) {
        if (!word.empty() && word[0] == '/') {
            // /B (binary) and /V (verify) change nothing for a file-to-file copy.
            std::string option = upper(word);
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
