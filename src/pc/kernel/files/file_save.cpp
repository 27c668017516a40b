// Saving a file of the program's own through the one replace step.

#include "pc/kernel/files/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "pc/kernel/files/file_failures.h"
#include "pc/kernel/files/file_replacement.h"
#include "pc/kernel/host/host_io.h"
#include "pc/kernel/host/kernel_machine.h"
#include "pc/kernel/names/paths.h"

namespace pc::kernel::files {

namespace {

constexpr size_t tailChunk = 64 * 1024;

// The old file's bytes from `from` on, onto the end of the new file. The
// old file is opened as it stands now (another save may have replaced it
// since it was looked at: its tail is as good), without following a link
// or waiting; anything but a regular file is refused.
int copyTail(const ReplaceTarget& target, uint64_t from, FileReplacement& replacement) {
    host::HostFd old;
    int error = host::hostOpenAt(target.directory.get(), target.name.c_str(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK, old);
    if (error == ENOENT) return 0;  // removed meanwhile: nothing to keep
    if (error == ELOOP) return EACCES;
    if (error != 0) return error;
    struct stat opened {};
    if (int failure = host::hostFstat(old.get(), opened)) return failure;
    if (!S_ISREG(opened.st_mode)) return EACCES;
    if (static_cast<uint64_t>(opened.st_size) <= from) return 0;
    off_t at = 0;
    if (int failure = host::hostSeek(old.get(), static_cast<off_t>(from), SEEK_SET, at))
        return failure;
    std::string piece(tailChunk, '\0');
    for (;;) {
        size_t got = 0;
        if (int failure = host::hostRead(old.get(), piece.data(), piece.size(), got))
            return failure;
        if (got == 0) return 0;
        if (int failure = replacement.write(std::string_view(piece.data(), got))) return failure;
    }
}

}  // namespace

DosResult saveFile(const std::string& dosPath, std::string_view bytes, uint64_t keepFrom) {
    host::kernelMachine().noteWork();
    names::ResolvedPath path;
    if (DosResult error = names::resolvePath(dosPath, path, names::LastPart::MayBeMissing))
        return refuse(*error);
    if (path.isRoot() || (path.found && path.isDirectory)) return refuseNotRegular(S_IFDIR);

    ReplaceTarget target;
    const std::filesystem::path file =
        path.found ? path.hostPath() : path.hostParent() / path.parts.back().hostName;
    if (DosResult error = findReplaceTarget(file, path.drive, target)) return error;
    FileReplacement replacement(target);
    int error = replacement.begin();
    if (error == 0) error = replacement.write(bytes);
    if (error == 0 && target.exists && keepFrom != keepNothing)
        error = copyTail(target, keepFrom, replacement);
    if (error == 0) error = replacement.finish();
    if (error != 0) return hostFailed(error, path.drive, true);
    return done;
}

}  // namespace pc::kernel::files
