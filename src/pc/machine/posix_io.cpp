#include "pc/machine/posix_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace pc {

int openRetried(const char* path, int flags, mode_t mode) {
    int fd;
    while ((fd = ::open(path, flags, mode)) < 0 && errno == EINTR) {
    }
    return fd;
}

ssize_t readRetried(int fd, void* buffer, size_t size) {
    ssize_t got;
    while ((got = ::read(fd, buffer, size)) < 0 && errno == EINTR) {
    }
    return got;
}

BoundedRead readAtMost(int fd, std::string& bytes, size_t limit) {
    char block[16384];
    size_t taken = 0;
    for (;;) {
        const ssize_t got = readRetried(fd, block, sizeof block);
        if (got < 0) return BoundedRead::failed;
        if (got == 0) return BoundedRead::whole;
        bytes.append(block, static_cast<size_t>(got));
        taken += static_cast<size_t>(got);
        if (taken > limit) return BoundedRead::tooLong;
    }
}

[[gnu::hot]] bool writeWhole(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

}  // namespace pc
