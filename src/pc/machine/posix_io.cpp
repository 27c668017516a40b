#include "pc/machine/posix_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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
    // Straight into the string, in growing pieces, and never more than one
    // byte past the limit: no buffer on the stack, whose pages would stay
    // written for the rest of the run.
    size_t taken = 0;
    for (;;) {
        const size_t at = bytes.size();
        const size_t chunk = std::max<size_t>(4096, taken);
        const size_t left = limit - taken;  // taken never passes the limit here
        const size_t piece = left < chunk ? left + 1 : chunk;
        bytes.resize(at + piece);
        const ssize_t got = readRetried(fd, bytes.data() + at, piece);
        bytes.resize(at + static_cast<size_t>(std::max<ssize_t>(got, 0)));
        if (got < 0) return BoundedRead::failed;
        if (got == 0) return BoundedRead::whole;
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
