#include "pc/kernel/host_file_copy.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <random>
#include <vector>

#include "pc/kernel/fault_injection.h"
#include "pc/kernel/host_io.h"
#include "pc/kernel/kernel_machine.h"

namespace pc::kernel {

namespace {

constexpr size_t rangeBytes = 16 * 1024 * 1024;  // one copy_file_range call
constexpr size_t blockBytes = 1024 * 1024;       // one read and write of the fallback
constexpr int scratchTries = 100;

bool canNotOffload(int errnoValue) {
    return errnoValue == EXDEV || errnoValue == EINVAL || errnoValue == ENOSYS ||
           errnoValue == EOPNOTSUPP || errnoValue == EBADF || errnoValue == ETXTBSY;
}

// Reads and writes what copy_file_range did not take.
CopyFailure copyByBlocks(int from, int to) {
    std::vector<char> block(blockBytes);
    for (;;) {
        size_t got = 0;
        if (int error = hostRead(from, block.data(), block.size(), got)) return {error, true};
        if (got == 0) return {};
        if (int error = hostWrite(to, block.data(), got)) return {error, false};
        kernelMachine().noteWork();
    }
}

CopyFailure copyContents(int from, int to) {
    bool any = false;
    for (;;) {
        if (int injected = takeInjectedFailure(true)) return {injected, false};
        ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, rangeBytes, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int error = errno;
            if (!any && canNotOffload(error)) return copyByBlocks(from, to);
            return {error, false};
        }
        // Nothing at the first call may be a file whose size the host does
        // not know ahead (as in /proc); reading finds out.
        if (n == 0) return any ? CopyFailure{} : copyByBlocks(from, to);
        any = true;
        kernelMachine().noteWork();
    }
}

void keepModificationTime(int fd, const struct stat& source) {
    std::array<struct timespec, 2> times{};
    times[0].tv_nsec = UTIME_NOW;
    times[1] = source.st_mtim;
    ::futimens(fd, times.data());
}

int syncAndClose(HostFd& fd) {
    if (int injected = takeInjectedFailure(true)) return injected;
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS) return errno;
    return fd.close();
}

void syncDirectory(const std::filesystem::path& directory) {
    HostFd fd;
    if (hostOpen(directory, O_RDONLY | O_DIRECTORY, fd) == 0) ::fsync(fd.get());
}

std::filesystem::path scratchName(const std::filesystem::path& directory) {
    static std::mt19937_64 random{std::random_device{}()};
    std::array<char, 32> suffix{};
    std::snprintf(suffix.data(), suffix.size(), "%012llx",
                  static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
    return directory / (".torva-copy-" + std::string(suffix.data()));
}

// A new file beside `target` that nobody else can have planted. 0 or an errno.
int createScratch(const std::filesystem::path& target, std::filesystem::path& name, HostFd& fd) {
    std::filesystem::path directory = target.parent_path();
    for (int i = 0; i < scratchTries; ++i) {
        name = scratchName(directory);
        int error = hostOpen(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, fd);
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

// The old file's owner and mode on the scratch file; false when the owner
// cannot be given (the rename would hand the file to us).
bool takeOwnerAndMode(int fd, const struct stat& existing) {
    struct stat own {};
    if (::fstat(fd, &own) != 0) return false;
    if ((own.st_uid != existing.st_uid || own.st_gid != existing.st_gid) &&
        ::fchown(fd, existing.st_uid, existing.st_gid) != 0)
        return false;
    return ::fchmod(fd, existing.st_mode & 07777) == 0;
}

// Room for `size` bytes in the open target before it is written over.
int reserveRoom(int fd, off_t size) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(size) > limit.rlim_cur)
        return EFBIG;
    if (size == 0) return 0;
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return 0;
    // A filesystem that cannot reserve room ahead is written as it comes.
    return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
}

CopyFailure copyInPlace(int from, const struct stat& source, const std::filesystem::path& target,
                        const struct stat& existing) {
    HostFd to;
    if (int error = hostOpen(target, O_WRONLY | O_NOFOLLOW | O_NONBLOCK, to)) return {error, false};
    struct stat opened {};
    if (::fstat(to.get(), &opened) != 0) return {errno, false};
    // Another file put there since it was looked at is not written over.
    if (opened.st_dev != existing.st_dev || opened.st_ino != existing.st_ino ||
        !S_ISREG(opened.st_mode))
        return {EAGAIN, false};
    if (int error = reserveRoom(to.get(), source.st_size)) return {error, false};
    CopyFailure failure = copyContents(from, to.get());
    if (failure.errnoValue != 0) return failure;
    off_t end = ::lseek(to.get(), 0, SEEK_CUR);
    if (end < 0 || ::ftruncate(to.get(), end) != 0) return {errno, false};
    keepModificationTime(to.get(), source);
    if (int error = syncAndClose(to)) return {error, false};
    return {};
}

// A new file under the target's own name, created exclusively (nothing
// already there, not even a link, is written through) and removed again
// when the copy fails.
CopyFailure copyToNewFile(int from, const struct stat& source,
                          const std::filesystem::path& target) {
    HostFd to;
    if (int error = hostOpen(target, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, to))
        return {error, false};
    CopyFailure failure = copyContents(from, to.get());
    if (failure.errnoValue == 0) {
        keepModificationTime(to.get(), source);
        if (int error = to.close()) failure = {error, false};
    }
    if (failure.errnoValue != 0) {
        to.close();
        ::unlink(target.c_str());
    }
    return failure;
}

// The whole copy as a scratch file beside the target, renamed over it.
CopyFailure replaceByRenaming(int from, const struct stat& source,
                              const std::filesystem::path& target, const struct stat& existing) {
    std::filesystem::path scratch;
    HostFd to;
    if (int error = createScratch(target, scratch, to)) {
        if (error == EACCES || error == EPERM) return copyInPlace(from, source, target, existing);
        return {error, false};
    }
    if (!takeOwnerAndMode(to.get(), existing)) {
        to.close();
        ::unlink(scratch.c_str());
        return copyInPlace(from, source, target, existing);
    }
    CopyFailure failure = copyContents(from, to.get());
    if (failure.errnoValue == 0) {
        keepModificationTime(to.get(), source);
        if (int error = syncAndClose(to)) failure = {error, false};
    }
    if (failure.errnoValue == 0)
        if (int error = hostRename(scratch, target, false)) failure = {error, false};
    if (failure.errnoValue != 0) {
        to.close();
        ::unlink(scratch.c_str());
        return failure;
    }
    syncDirectory(target.parent_path());
    return {};
}

}  // namespace

CopyFailure copyHostFile(int from, const struct stat& source, const std::filesystem::path& target,
                         const struct stat* existing) {
    if (!existing) return copyToNewFile(from, source, target);
    if (existing->st_nlink > 1) return copyInPlace(from, source, target, *existing);
    return replaceByRenaming(from, source, target, *existing);
}

}  // namespace pc::kernel
