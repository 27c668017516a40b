/*
 * Wraps Linux file-system calls so that the kernel gets an error number as the return value and
 * results through reference parameters. A typical wrapper asks the fault-injection seam first,
 * runs the system call inside retried, and lets outcome turn a negative result into its errno.
 * Functions that take a path mostly pass AT_FDCWD to the directory-relative ones, which consult
 * the seam for them. HostFd owns an opened descriptor, and WriteCheck works out write permission
 * from a stat record and the user's ids.
 */
#include "pc/kernel/host/host_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "pc/kernel/host/fault_injection.h"

namespace pc::kernel::host {

namespace {

// The one place that retries a call a signal interrupted. `call` returns
// what the system call does: negative on failure, with errno set.
template <typename Call>
auto retried(Call call) {
    // errno means something only after a negative result, so the result is tested first. The
    // callable runs again from the start, so it must not change its own arguments.
    for (;;) {
        auto result = call();
        if (result >= 0 || errno != EINTR) return result;
    }
}

// 0, or the errno of a call that returned a negative value.
template <typename Result>
int outcome(Result result) {
    // A successful call may leave an old errno behind, so errno is read for a negative result
    // only. Nothing that could change errno may come between the call and this.
    return result < 0 ? errno : 0;
}

bool opensForWriting(int flags) {
    // O_RDONLY is 0 on Linux and has no bit to test, so the writing bits are looked for instead.
    // O_CREAT and O_TRUNC count too, since they change the disk even with O_RDONLY.
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

int takeOpened(int opened, HostFd& fd) {
    if (opened < 0) return errno;
    // The assignment closes whatever descriptor fd held before; on a failed open fd keeps what it
    // had.
    fd = HostFd(opened);
    return 0;
}

// realpath allocates its result with malloc, so it has to go back through free, not delete.
struct FreeText {
    void operator()(char* text) const { std::free(text); }
};

}  // namespace

HostFd& HostFd::operator=(HostFd&& other) noexcept {
    // Without this test a self-move would close the descriptor and leave the object empty.
    if (this != &other) {
        close();
        fd_ = other.release();
    }
    return *this;
}

HostFd::~HostFd() {
    close();
}

int HostFd::release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

int HostFd::close() {
    if (fd_ < 0) return 0;
    // The number is given up before the system call, so a later close or the destructor cannot
    // close it again, when it may already belong to another file.
    int fd = release();
    // Never retried: on Linux the descriptor is gone even when close says EINTR.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

int hostOpen(const std::filesystem::path& path, int flags, HostFd& fd, mode_t mode) {
    return hostOpenAt(AT_FDCWD, path.c_str(), flags, fd, mode);
}

int hostOpenAt(int directory, const char* name, int flags, HostFd& fd, mode_t mode) {
    // A filesystem without unnamed files, as the seam pretends, never sees the call.
    if ((flags & O_TMPFILE) == O_TMPFILE && unnamedFilesRefused()) return unnamedFilesRefused();
    if (int injected = takeInjectedFailure(HostCall::open, opensForWriting(flags))) return injected;
    return takeOpened(retried([&] { return ::openat(directory, name, flags | O_CLOEXEC, mode); }),
                      fd);
}

int hostMakeBlocking(int fd) {
    if (int injected = takeInjectedFailure(HostCall::fcntl, false)) return injected;
    // F_SETFL replaces the whole set of status flags, so the present ones are read first;
    // otherwise O_APPEND, for one, would be lost.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) return errno;
    return outcome(::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK));
}

int hostRead(int fd, char* into, size_t count, size_t& done) {
    done = 0;
    if (int injected = takeInjectedFailure(HostCall::read, false)) return injected;
    // A pipe or device may hand over less than asked, so reading goes on until count or the end.
    // With count 10 and reads of 6 and then 0, done is 6 and the result 0. After an error, done
    // still tells how many bytes arrived before it.
    while (done < count) {
        ssize_t n = retried([&] { return ::read(fd, into + done, count - done); });
        if (n < 0) return errno;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return 0;
}

int hostWrite(int fd, const char* bytes, size_t count) {
    if (int injected = takeInjectedFailure(HostCall::write, true)) return injected;
    size_t done = 0;
    while (done < count) {
        ssize_t n = retried([&] { return ::write(fd, bytes + done, count - done); });
        if (n < 0) return errno;
        // Without this a write that takes nothing would loop forever; ENOSPC becomes diskFull in
        // dosErrorOf.
        if (n == 0) return ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

int hostCopyFileRange(int from, int to, size_t count, size_t& done) {
    done = 0;
    if (int injected = takeInjectedFailure(HostCall::copyFileRange, true)) return injected;
    // One call may copy less than count, so the caller repeats it until done is 0. The null
    // offsets make the host use and advance both file positions.
    ssize_t n = retried([&] { return ::copy_file_range(from, nullptr, to, nullptr, count, 0); });
    if (n < 0) return errno;
    done = static_cast<size_t>(n);
    return 0;
}

int hostSeek(int fd, off_t offset, int whence, off_t& at) {
    if (int injected = takeInjectedFailure(HostCall::lseek, false)) return injected;
    // On failure at is set to -1, so the caller must not use it as a position.
    at = ::lseek(fd, offset, whence);
    return outcome(at);
}

int hostFsync(int fd) {
    if (int injected = takeInjectedFailure(HostCall::fsync, false)) return injected;
    // Asked after the seam, so an armed failure is still reported when flushes are skipped.
    if (flushesSkipped()) return 0;
    return outcome(retried([&] { return ::fsync(fd); }));
}

int hostSyncFileRange(int fd, off_t from, off_t count) {
    if (int injected = takeInjectedFailure(HostCall::syncFileRange, false)) return injected;
    if (flushesSkipped()) return 0;
    return outcome(
        retried([&] { return ::sync_file_range(fd, from, count, SYNC_FILE_RANGE_WRITE); }));
}

int hostFchmod(int fd, mode_t mode) {
    if (int injected = takeInjectedFailure(HostCall::fchmod, true)) return injected;
    return outcome(retried([&] { return ::fchmod(fd, mode); }));
}

int hostFchown(int fd, uid_t owner, gid_t group) {
    if (int injected = takeInjectedFailure(HostCall::fchown, true)) return injected;
    return outcome(retried([&] { return ::fchown(fd, owner, group); }));
}

int hostFutimens(int fd, const struct timespec times[2]) {
    if (int injected = takeInjectedFailure(HostCall::futimens, true)) return injected;
    return outcome(retried([&] { return ::futimens(fd, times); }));
}

int hostFstat(int fd, struct stat& info) {
    if (int injected = takeInjectedFailure(HostCall::fstat, false)) return injected;
    return outcome(retried([&] { return ::fstat(fd, &info); }));
}

int hostStatAt(int directory, const char* name, struct stat& info, int flags) {
    if (int injected = takeInjectedFailure(HostCall::fstatat, false)) return injected;
    return outcome(retried([&] { return ::fstatat(directory, name, &info, flags); }));
}

int hostStat(const std::filesystem::path& path, struct stat& info) {
    return hostStatAt(AT_FDCWD, path.c_str(), info, 0);
}

int hostLstat(const std::filesystem::path& path, struct stat& info) {
    return hostStatAt(AT_FDCWD, path.c_str(), info, AT_SYMLINK_NOFOLLOW);
}

int hostStatvfs(const std::filesystem::path& path, struct statvfs& info) {
    if (int injected = takeInjectedFailure(HostCall::statvfs, false)) return injected;
    return outcome(retried([&] { return ::statvfs(path.c_str(), &info); }));
}

int hostAccess(const std::filesystem::path& path, int mode) {
    if (int injected = takeInjectedFailure(HostCall::access, false)) return injected;
    return outcome(retried([&] { return ::access(path.c_str(), mode); }));
}

int hostRealPath(const std::filesystem::path& path, std::filesystem::path& resolved) {
    if (int injected = takeInjectedFailure(HostCall::realpath, false)) return injected;
    std::unique_ptr<char, FreeText> text;
    do {
        // realpath reports failure by a null pointer, not a negative number, so retried does not
        // fit and the EINTR loop is written out here.
        errno = 0;
        text.reset(::realpath(path.c_str(), nullptr));
    } while (!text && errno == EINTR);
    if (!text) return errno;
    resolved = text.get();
    return 0;
}

int hostLinkAt(int fromDirectory, const char* from, int toDirectory, const char* to, int flags) {
    if (int injected = takeInjectedFailure(HostCall::linkat, true)) return injected;
    return outcome(retried([&] { return ::linkat(fromDirectory, from, toDirectory, to, flags); }));
}

int hostRenameAt(int fromDirectory, const char* from, int toDirectory, const char* to,
                 unsigned flags) {
    if (int injected = takeInjectedFailure(HostCall::renameat, true)) return injected;
    return outcome(
        retried([&] { return ::renameat2(fromDirectory, from, toDirectory, to, flags); }));
}

int hostUnlinkAt(int directory, const char* name, int flags) {
    if (int injected = takeInjectedFailure(HostCall::unlinkat, true)) return injected;
    return outcome(retried([&] { return ::unlinkat(directory, name, flags); }));
}

int hostRemoveDirectory(const std::filesystem::path& path) {
    return hostUnlinkAt(AT_FDCWD, path.c_str(), AT_REMOVEDIR);
}

int hostUnlink(const std::filesystem::path& path) {
    return hostUnlinkAt(AT_FDCWD, path.c_str(), 0);
}

int hostRename(const std::filesystem::path& from, const std::filesystem::path& to, bool noReplace) {
    if (!noReplace) return hostRenameAt(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0);
    // The flag makes the host check the target and rename in one step; the fallback below runs
    // only when the host does not know the flag.
    int error = hostRenameAt(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    // Filesystems without RENAME_NOREPLACE: the caller has checked the target already.
    if (error != EINVAL && error != ENOSYS) return error;
    struct stat info;
    // hostLstat does not follow links, so a link that points nowhere also counts as an existing
    // target.
    if (hostLstat(to, info) == 0) return EEXIST;
    return hostRenameAt(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0);
}

int hostListDirectory(int fd,
                      const std::function<void(std::string_view name, unsigned char type)>& each) {
    std::vector<char> buffer(32 * 1024);
    for (;;) {
        // The seam is asked before each bufferful, so a failure can come after some entries have
        // already been passed to each.
        if (int injected = takeInjectedFailure(HostCall::getdents, false)) return injected;
        ssize_t got = retried([&] { return ::getdents64(fd, buffer.data(), buffer.size()); });
        if (got < 0) return errno;
        if (got == 0) return 0;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(buffer.data() + at);
            // Records vary in length, so the step is the record's own d_reclen. It is taken before
            // the dot names are skipped, or the loop would stay on them.
            at += entry->d_reclen;
            std::string_view name(entry->d_name);
            if (name == "." || name == "..") continue;
            // The name points into buffer, which the next getdents64 overwrites; a callback that
            // keeps it must copy it.
            each(name, entry->d_type);
        }
    }
}

int hostChangeDirectory(const std::filesystem::path& path) {
    if (int injected = takeInjectedFailure(HostCall::chdir, false)) return injected;
    return outcome(retried([&] { return ::chdir(path.c_str()); }));
}

int hostCurrentDirectory(std::filesystem::path& path) {
    if (int injected = takeInjectedFailure(HostCall::getcwd, false)) return injected;
    std::vector<char> text(PATH_MAX);
    for (;;) {
        if (::getcwd(text.data(), text.size())) {
            path = text.data();
            return 0;
        }
        // ERANGE means the buffer was too small, so it doubles, 4096 to 8192 and so on, until the
        // path fits.
        if (errno != ERANGE) return errno;
        text.resize(text.size() * 2);
    }
}

void hostUnlinkAtInSignal(int directory, const char* name) {
    // The signal may land between a system call and the read of its errno in the interrupted code,
    // so the value is put back.
    int saved = errno;
    ::unlinkat(directory, name, 0);
    errno = saved;
}

WriteCheck WriteCheck::ofCurrentUser() {
    WriteCheck check;
    check.user = ::geteuid();
    check.groups.push_back(::getegid());
    int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> more(static_cast<size_t>(count));
        if (::getgroups(count, more.data()) == count)
            check.groups.insert(check.groups.end(), more.begin(), more.end());
    }
    return check;
}

bool WriteCheck::mayWrite(const struct stat& info) const {
    // The first class that matches decides, with no falling through: for mode 0464 the owner is
    // refused although the group may write. Root is refused only when no write bit is set, as with
    // 0444.
    if (user == 0) return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (info.st_uid == user) return (info.st_mode & S_IWUSR) != 0;
    for (gid_t g : groups)
        if (g == info.st_gid) return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}

bool userMayWrite(const struct stat& info) {
    return WriteCheck::ofCurrentUser().mayWrite(info);
}

}  // namespace pc::kernel::host
