/*
 * Wraps the host's file calls so that a failure comes back as a return value and callers need not
 * read errno themselves. The injection hook is asked before the host is, so an injected failure
 * leaves files and descriptors as they were. Opening, reading and writing repeat a call that a
 * signal interrupted, and the two transfers also carry on after a partial one. Write permission is
 * judged from mode bits against a snapshot of the process's effective user and groups, without
 * another host call per entry.
 */
#include "pc/kernel/host_io.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "pc/kernel/fault_injection.h"

namespace pc::kernel {

HostFd& HostFd::operator=(HostFd&& other) noexcept {
    // Without this test a self-move would close the descriptor and leave -1 behind.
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

// The field is emptied before the host is asked, so a second call or the destructor does nothing,
// even after a failed close. Linux frees the number even then, and a retry could close a
// descriptor opened since.
int HostFd::close() {
    if (fd_ < 0) return 0;
    int fd = release();
    return ::close(fd) == 0 ? 0 : errno;
}

int hostStat(const std::filesystem::path& path, struct stat& info) {
    if (int injected = takeInjectedFailure()) return injected;
    return ::stat(path.c_str(), &info) == 0 ? 0 : errno;
}

int hostLstat(const std::filesystem::path& path, struct stat& info) {
    if (int injected = takeInjectedFailure()) return injected;
    return ::lstat(path.c_str(), &info) == 0 ? 0 : errno;
}

int hostOpen(const std::filesystem::path& path, int flags, HostFd& fd) {
    // O_RDONLY is 0 and has no bit to test, so a read-only open counts as writing only when it may
    // create or truncate.
    bool writing = (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
    if (int injected = takeInjectedFailure(writing)) return injected;
    int opened;
    do {
        opened = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (opened < 0 && errno == EINTR);
    if (opened < 0) return errno;
    // The assignment closes whatever `fd` held before; on failure `fd` keeps its old descriptor.
    fd = HostFd(opened);
    return 0;
}

// A return of 0 with `done` below `count` means end of file: asked for 100 bytes with 60 left, it
// gives `done` = 60. After an error `done` still counts the bytes that arrived before it.
int hostRead(int fd, char* into, size_t count, size_t& done) {
    done = 0;
    if (int injected = takeInjectedFailure()) return injected;
    while (done < count) {
        ssize_t n = ::read(fd, into + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return 0;
}

int hostWrite(int fd, const char* bytes, size_t count) {
    if (int injected = takeInjectedFailure(true)) return injected;
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::write(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // No progress without an error would loop forever, so it is reported as a full disk.
        if (n == 0) return ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

int hostRemoveDirectory(const std::filesystem::path& path) {
    if (int injected = takeInjectedFailure(true)) return injected;
    return ::rmdir(path.c_str()) == 0 ? 0 : errno;
}

int hostUnlink(const std::filesystem::path& path) {
    if (int injected = takeInjectedFailure(true)) return injected;
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int hostRename(const std::filesystem::path& from, const std::filesystem::path& to, bool noReplace) {
    if (int injected = takeInjectedFailure(true)) return injected;
    if (noReplace) {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return 0;
        // Filesystems without RENAME_NOREPLACE: the caller has checked the target already.
        if (errno != EINVAL && errno != ENOSYS) return errno;
        struct stat info;
        // lstat also sees a link whose target is gone, which the rename would otherwise replace.
        if (::lstat(to.c_str(), &info) == 0) return EEXIST;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int hostStatvfs(const std::filesystem::path& path, struct statvfs& info) {
    if (int injected = takeInjectedFailure()) return injected;
    return ::statvfs(path.c_str(), &info) == 0 ? 0 : errno;
}

WriteCheck WriteCheck::ofCurrentUser() {
    WriteCheck check;
    check.user = ::geteuid();
    check.groups.push_back(::getegid());
    int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> more(static_cast<size_t>(count));
        // When the second call does not return the same count, only the effective group is kept.
        if (::getgroups(count, more.data()) == count)
            check.groups.insert(check.groups.end(), more.begin(), more.end());
    }
    return check;
}

bool WriteCheck::mayWrite(const struct stat& info) const {
    if (user == 0) return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    // The first class that matches decides alone: with mode 0464 the owner is refused, although
    // the group may write.
    if (info.st_uid == user) return (info.st_mode & S_IWUSR) != 0;
    for (gid_t g : groups)
        if (g == info.st_gid) return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}

bool userMayWrite(const struct stat& info) {
    return WriteCheck::ofCurrentUser().mayWrite(info);
}

}  // namespace pc::kernel
