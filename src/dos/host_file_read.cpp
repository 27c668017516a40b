/*
 * Reads a host file whole into a string, or says why it could not. readHostFile opens and closes
 * the descriptor; readOpen checks type and size through it, then reads, so the checks concern the
 * very file that is read.
 */
#include "dos/host_file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "pc/machine/posix_io.h"

namespace dos {

namespace {

HostFileRead failed(const std::string& problem) {
    HostFileRead result;
    result.outcome = HostFileRead::Outcome::Failed;
    result.problem = problem;
    return result;
}

// Whole KiB only: a limit of 65536 gives "larger than 64 KiB".
std::string tooLong(size_t limit) {
    return "larger than " + std::to_string(limit / 1024) + " KiB";
}

// The file open on `fd`, up to `limit` bytes and one more to see the end.
HostFileRead readOpen(int fd, size_t limit) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return failed(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return failed("not a regular file");
    if (static_cast<uint64_t>(info.st_size) > limit) return failed(tooLong(limit));
    HostFileRead result;
    result.outcome = HostFileRead::Outcome::Read;
    switch (pc::readAtMost(fd, result.bytes, limit)) {
        case pc::BoundedRead::whole:
            return result;
        case pc::BoundedRead::tooLong:  // it grew while we read
            return failed(tooLong(limit));
        case pc::BoundedRead::failed:
            break;
    }
    return failed(std::strerror(errno));
}

}  // namespace

HostFileRead readHostFile(const std::filesystem::path& path, size_t limit) {
    // O_NONBLOCK lets the open of a FIFO return at once, so that readOpen can refuse it.
    const int fd = pc::openRetried(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return HostFileRead{};
        return failed(std::strerror(errno));
    }
    HostFileRead result = readOpen(fd, limit);
    // The errno text of a failure is already in the result, so close cannot change it.
    close(fd);
    return result;
}

}  // namespace dos
