/*
 * Clears abandoned scratch files from a directory in two passes: matching names are collected from
 * a listing, then each is examined and unlinked. Before that, a list keyed by device and inode
 * decides whether the directory is due. It is noted as swept before it is listed, so a listing
 * that fails also waits out the interval.
 */
#include "pc/kernel/files/leftover_sweep.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "pc/kernel/files/scratch_name.h"
#include "pc/kernel/host/host_io.h"

namespace pc::kernel::files {

namespace {

bool before(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Whether `directory` is due for a sweep, noting it as swept now if it is.
bool dueForSweep(int directory) {
    struct stat info {};
    if (host::hostFstat(directory, info) != 0) return true;
    LeftoverSweep& sweep = leftoverSweep();
    const auto now = std::chrono::steady_clock::now();
    auto it = std::find_if(sweep.swept.begin(), sweep.swept.end(), [&](const SweptDirectory& d) {
        return d.device == info.st_dev && d.inode == info.st_ino;
    });
    if (it != sweep.swept.end()) {
        // With `again` at 10 minutes, a sweep 9 minutes ago refuses and keeps its old time.
        if (now - it->at < sweep.again) return false;
        sweep.swept.erase(it);
    } else if (sweep.swept.size() >= LeftoverSweep::maxSwept) {
        // Entries are appended in sweep order, so the front is the one swept longest ago.
        sweep.swept.erase(sweep.swept.begin());
    }
    sweep.swept.push_back({info.st_dev, info.st_ino, now});
    return true;
}

}  // namespace

void sweepLeftovers(int directory) {
    if (!dueForSweep(directory)) return;
    // A reading of its own, so that the directory's descriptor keeps its place.
    host::HostFd reading;
    if (host::hostOpenAt(directory, ".", O_RDONLY | O_DIRECTORY, reading) != 0) return;
    std::vector<std::string> candidates;
    host::hostListDirectory(reading.get(), [&](std::string_view name, unsigned char type) {
        // Some filesystems report no type; the stat below settles those.
        if ((type == DT_REG || type == DT_UNKNOWN) && isHiddenNameOfOurs(name))
            candidates.emplace_back(name);
    });
    if (candidates.empty()) return;
    struct timespec cutoff = {};
    ::clock_gettime(CLOCK_REALTIME, &cutoff);
    cutoff.tv_sec -= static_cast<time_t>(leftoverSweep().age.count());
    const uid_t user = ::geteuid();
    for (const std::string& name : candidates) {
        struct stat info {};
        if (host::hostStatAt(directory, name.c_str(), info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // Status time, not modification time: a copy takes over its source's modification time and
        // could look old while still being written.
        if (!S_ISREG(info.st_mode) || info.st_uid != user || info.st_nlink != 1 ||
            !before(info.st_ctim, cutoff))
            continue;
        host::hostUnlinkAt(directory, name.c_str(), 0);
    }
}

}  // namespace pc::kernel::files
