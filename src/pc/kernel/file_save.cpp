// Saving a file of the program's own: a scratch file beside it, then one
// rename over it.

#include "pc/kernel/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

#include "pc/kernel/fault_injection.h"
#include "pc/kernel/file_failures.h"
#include "pc/kernel/file_table.h"
#include "pc/kernel/host_errors.h"
#include "pc/kernel/host_io.h"
#include "pc/kernel/kernel_machine.h"
#include "pc/kernel/paths.h"

namespace pc::kernel {

namespace {

constexpr size_t copyChunk = 64 * 1024;

// What is to be replaced: the directory that holds the file (open, for the
// calls below) and the file's name in it; the old file, open for reading,
// with its details, if there is one.
struct Target {
    HostFd directory;
    std::string name;
    HostFd oldFile;
    struct stat old {};
};

// The old file in the directory, as it is now: a regular file opened
// without following a link and without waiting. 0, or the errno of a
// failure; ENOENT when there is none.
int openOldFile(Target& target) {
    int opened = ::openat(target.directory.get(), target.name.c_str(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) return errno;
    HostFd file(opened);
    if (::fstat(file.get(), &target.old) != 0) return errno;
    if (!S_ISREG(target.old.st_mode)) return EACCES;
    target.oldFile = std::move(file);
    return 0;
}

// The file itself, or the final target of a symbolic link.
DosResult findTarget(const ResolvedPath& path, Target& target) {
    std::filesystem::path file = path.hostPath();
    struct stat info {};
    int error = hostLstat(file, info);
    if (error == ENOENT) {
        file = path.hostParent() / path.parts.back().hostName;
    } else if (error != 0) {
        return hostFailed(error, path.drive, true);
    } else if (S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(file.c_str(), resolved) == nullptr) {
            if (errno == ENOENT)
                return refuse(DosError::accessDenied, "Link to a file that does not exist");
            return hostFailed(errno, path.drive, true);
        }
        file = resolved;
        if (int again = hostLstat(file, info)) return hostFailed(again, path.drive, true);
    }
    // Devices and FIFOs are never opened: that alone could wait or act.
    if (error == 0 && !S_ISREG(info.st_mode)) return refuseNotRegular(info.st_mode);
    int opened = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) return hostFailed(errno, path.drive, true);
    target.directory = HostFd(opened);
    target.name = file.filename().string();
    if (error == ENOENT) return done;
    // Another save may have put its new file there meanwhile: that one is
    // taken as the old file; anything but a regular file is refused.
    if (int failure = openOldFile(target)) {
        if (failure == ENOENT) return done;
        if (failure == ELOOP || failure == EACCES) return refuse(DosError::accessDenied);
        return hostFailed(failure, path.drive, true);
    }
    if (!userMayWrite(target.old)) return refuse(DosError::accessDenied);
    return done;
}

// A scratch file beside the target that only we can have made: a new name
// each time, created exclusively and never through a link, so nobody can
// plant one for us to write into, and two saves at once never share one.
// It goes again unless it is kept.
class ScratchFile {
  public:
    explicit ScratchFile(int directory) : directory_(directory) {}
    ~ScratchFile() {
        if (!name_.empty() && !kept_) ::unlinkat(directory_, name_.c_str(), 0);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    int create() {
        if (int injected = takeInjectedFailure(true)) return injected;
        static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = ".torva-";
            for (int i = 0; i < 12; ++i) name += letters[random() % (sizeof letters - 1)];
            int fd = ::openat(directory_, name.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0) {
                name_ = name;
                fd_ = HostFd(fd);
                return 0;
            }
            if (errno != EEXIST && errno != EINTR) return errno;
        }
        return EEXIST;
    }

    int fd() const { return fd_.get(); }
    const std::string& name() const { return name_; }
    int close() { return fd_.close(); }
    void keep() { kept_ = true; }

  private:
    int directory_;
    std::string name_;
    HostFd fd_;
    bool kept_ = false;
};

// The old file's bytes from `from` on, onto the end of the scratch file.
int copyTail(const Target& target, uint64_t from, int to) {
    if (::lseek(target.oldFile.get(), static_cast<off_t>(from), SEEK_SET) < 0) return errno;
    std::string piece(copyChunk, '\0');
    for (;;) {
        size_t got = 0;
        if (int error = hostRead(target.oldFile.get(), piece.data(), piece.size(), got))
            return error;
        if (got == 0) return 0;
        if (int error = hostWrite(to, piece.data(), got)) return error;
    }
}

// The old file's owner and group where we may give them, then its mode;
// a new file gets what the umask allows.
void takeOverRights(const Target& target, int fd) {
    if (target.oldFile.get() < 0) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        return;
    }
    const struct stat& old = target.old;
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
        // Only root may give a file away; a member of the group may give it that group.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            [[maybe_unused]] int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        }
    }
    ::fchmod(fd, old.st_mode & 07777);
}

// A directory's entries to the disk; a filesystem that cannot do it for
// directories is no failure.
int syncDirectory(int directory) {
    if (::fsync(directory) == 0 || errno == EINVAL) return 0;
    return errno;
}

int writeScratch(const Target& target, ScratchFile& scratch, std::string_view bytes,
                 uint64_t keepFrom) {
    if (int error = hostWrite(scratch.fd(), bytes.data(), bytes.size())) return error;
    if (target.oldFile.get() >= 0 && keepFrom != keepNothing &&
        static_cast<uint64_t>(target.old.st_size) > keepFrom)
        if (int error = copyTail(target, keepFrom, scratch.fd())) return error;
    takeOverRights(target, scratch.fd());
    if (::fsync(scratch.fd()) != 0) return errno;
    if (int error = scratch.close()) return error;
    return syncDirectory(target.directory.get());
}

}  // namespace

DosResult saveFile(const std::string& dosPath, std::string_view bytes, uint64_t keepFrom) {
    kernelMachine().noteWork();
    ResolvedPath path;
    if (DosResult error = resolvePath(dosPath, path, LastPart::MayBeMissing)) return refuse(*error);
    if (path.isRoot() || (path.found && path.isDirectory)) return refuseNotRegular(S_IFDIR);

    Target target;
    if (DosResult error = findTarget(path, target)) return error;
    ScratchFile scratch(target.directory.get());
    if (int error = scratch.create()) return hostFailed(error, path.drive, true);
    if (int error = writeScratch(target, scratch, bytes, keepFrom))
        return hostFailed(error, path.drive, true);

    if (int injected = takeInjectedFailure(true)) return hostFailed(injected, path.drive, true);
    if (::renameat(target.directory.get(), scratch.name().c_str(), target.directory.get(),
                   target.name.c_str()) != 0)
        return hostFailed(errno, path.drive, true);
    scratch.keep();
    // The rename itself to the disk; the file is in place whatever this says.
    syncDirectory(target.directory.get());
    return done;
}

}  // namespace pc::kernel
