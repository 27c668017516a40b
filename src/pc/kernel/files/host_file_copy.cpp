#include "pc/kernel/files/host_file_copy.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <vector>

#include "pc/kernel/host/host_io.h"
#include "pc/kernel/host/kernel_machine.h"

namespace pc::kernel::files {

namespace {

constexpr size_t rangeBytes = 8 * 1024 * 1024;  // one copy_file_range call
constexpr size_t blockBytes = 1024 * 1024;      // one read and write of the fallback

bool canNotOffload(int errnoValue) {
    return errnoValue == EXDEV || errnoValue == EINVAL || errnoValue == ENOSYS ||
           errnoValue == EOPNOTSUPP || errnoValue == EBADF || errnoValue == ETXTBSY;
}

// Reads and writes what copy_file_range did not take.
CopyFailure copyByBlocks(int from, FileReplacement& to) {
    std::vector<char> block(blockBytes);
    for (;;) {
        size_t got = 0;
        if (int error = host::hostRead(from, block.data(), block.size(), got)) return {error, true};
        if (got == 0) return {};
        if (int error = to.write(std::string_view(block.data(), got))) return {error, false};
        host::kernelMachine().noteWork();
    }
}

CopyFailure copyContents(int from, FileReplacement& to) {
    bool any = false;
    for (;;) {
        size_t copied = 0;
        if (int error = host::hostCopyFileRange(from, to.fd(), rangeBytes, copied)) {
            if (!any && canNotOffload(error)) return copyByBlocks(from, to);
            return {error, false};
        }
        // Nothing at the first call may be a file whose size the host does
        // not know ahead (as in /proc); reading finds out.
        if (copied == 0) return any ? CopyFailure{} : copyByBlocks(from, to);
        any = true;
        to.wrote(copied);
        host::kernelMachine().noteWork();
    }
}

void keepModificationTime(int fd, const struct stat& source) {
    std::array<struct timespec, 2> times{};
    times[0].tv_nsec = UTIME_NOW;
    times[1] = source.st_mtim;
    host::hostFutimens(fd, times.data());
}

}  // namespace

CopyFailure copyHostFile(int from, const struct stat& source, const ReplaceTarget& target) {
    FileReplacement replacement(target);
    if (int error = replacement.begin()) return {error, false};
    CopyFailure failure = copyContents(from, replacement);
    if (failure.errnoValue != 0) return failure;
    keepModificationTime(replacement.fd(), source);
    if (int error = replacement.finish()) return {error, false};
    return {};
}

}  // namespace pc::kernel::files
