/*
 * Reads a host directory into entries with DOS names and, for a full listing, turns each host stat
 * into DOS attributes, size and packed local time. The listing works in passes: it reads the
 * names, sorts them, assigns DOS names over the whole list, then filters, describes and compacts
 * the entries in place. Time conversion goes through a single cached UTC offset shared by all
 * calls.
 */
#include "pc/kernel/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>

#include "pc/kernel/dos_names.h"
#include "pc/kernel/fault_injection.h"

namespace pc::kernel {

namespace {

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

// Local time of host times, remembering the offset of the last hour asked
// for: a listing's times mostly fall in few hours, and localtime_r for every
// entry would cost as much as the listing itself.
struct LocalClock {
    // Cached hours are multiples of 3600, so -1 matches none and the first call always looks the
    // offset up.
    time_t hourStart = -1;
    long offset = 0;

    void breakDown(time_t when, struct tm& out) {
        // The second remainder rounds down for times before 1970 too: -1 gives 3599 here, so its
        // hour starts at -3600.
        time_t hour = when - ((when % 3600) + 3600) % 3600;
        if (hour != hourStart) {
            struct tm local;
            if (!::localtime_r(&hour, &local)) {
                // A zeroed tm means the year 1900, which packDosDateTime then clamps to
                // 1980-01-01.
                out = {};
                return;
            }
            hourStart = hour;
            offset = local.tm_gmtoff;
        }
        // With the offset already added, gmtime_r yields local fields without another time zone
        // lookup.
        time_t shifted = when + offset;
        ::gmtime_r(&shifted, &out);
    }
};
LocalClock localClock;

}  // namespace

void packDosDateTime(time_t when, uint16_t& time, uint16_t& date) {
    struct tm t = {};
    localClock.breakDown(when, t);
    int year = t.tm_year + 1900;
    if (year < 1980) {
        time = 0;
        date = (1 << 5) | 1;
        return;
    }
    if (year > 2107) {
        time = static_cast<uint16_t>((23 << 11) | (59 << 5) | 29);
        date = static_cast<uint16_t>((127 << 9) | (12 << 5) | 31);
        return;
    }
    // Seconds are stored halved, and a leap second of 60 is held to 59 so that it packs as 29.
    // Example: 13:45:31 packs to 6DAFh.
    time =
        static_cast<uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (std::min(t.tm_sec, 59) / 2));
    // tm_mon counts from 0, hence the 1 added: 2024-03-15 packs to 586Fh.
    date = static_cast<uint16_t>(((year - 1980) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
}

void describeEntry(const struct stat& info, const std::string& hostName, const WriteCheck& check,
                   bool readOnlyFilesystem, DirectoryEntry& entry) {
    uint8_t attributes = 0;
    if (S_ISDIR(info.st_mode))
        attributes = attribute::directory;
    else if (S_ISREG(info.st_mode))
        attributes = attribute::archive;
    else
        attributes = attribute::system;
    if (!hostName.empty() && hostName[0] == '.' && hostName != "." && hostName != "..")
        attributes |= attribute::hidden;
    if (readOnlyFilesystem || !check.mayWrite(info)) attributes |= attribute::readOnly;
    entry.isDirectory = S_ISDIR(info.st_mode);
    entry.attributes = attributes;
    if (S_ISREG(info.st_mode))
        entry.size =
            info.st_size >= 0x100000000LL ? 0xFFFFFFFFu : static_cast<uint32_t>(info.st_size);
    else
        entry.size = 0;
    packDosDateTime(info.st_mtime, entry.time, entry.date);
}

int listDirectory(const std::filesystem::path& directory, Details details,
                  std::vector<DirectoryEntry>& entries,
                  const std::function<bool(const DirectoryEntry&)>& wanted) {
    entries.clear();
    if (int injected = takeInjectedFailure()) return injected;
    std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.c_str()));
    if (!dir) return errno;
    int dirFd = ::dirfd(dir.get());
    for (;;) {
        // A null from readdir means either the end or an error, and only errno tells them apart,
        // so it is reset each round; the fstatat calls below may leave it set.
        errno = 0;
        struct dirent* d = ::readdir(dir.get());
        if (!d) {
            // The entries read so far stay in the vector, unsorted and without DOS names, so a
            // caller must not use them after a nonzero return.
            if (errno != 0) return errno;
            break;
        }
        std::string_view name(d->d_name);
        if (name == "." || name == "..") continue;
        DirectoryEntry entry;
        entry.hostName = name;
        if (d->d_type == DT_LNK || d->d_type == DT_UNKNOWN) {
            // A broken link is not listed.
            struct stat info;
            if (::fstatat(dirFd, d->d_name, &info, 0) != 0) {
                if (::fstatat(dirFd, d->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
                    S_ISLNK(info.st_mode))
                    continue;
            }
            entry.isDirectory = S_ISDIR(info.st_mode);
        } else {
            entry.isDirectory = d->d_type == DT_DIR;
        }
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
        return a.hostName < b.hostName;
    });
    std::vector<std::string_view> names;
    names.reserve(entries.size());
    // These views point into the entries' own strings, so the entries must not be moved until
    // assignDosNames has returned.
    for (const auto& e : entries) names.push_back(e.hostName);
    // Names are assigned before any filtering, so an entry's alias does not depend on what the
    // caller searches for.
    std::vector<std::string> dosNames = assignDosNames(names);
    for (size_t i = 0; i < entries.size(); ++i) entries[i].dosName = std::move(dosNames[i]);
    if (details == Details::NamesOnly) return 0;

    WriteCheck check = WriteCheck::ofCurrentUser();
    struct statvfs fs;
    // If the query fails, the filesystem counts as writable. It uses the descriptor of the still
    // open directory.
    bool readOnlyFilesystem = ::fstatvfs(dirFd, &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        DirectoryEntry& entry = entries[i];
        if (wanted && !wanted(entry)) continue;
        struct stat info;
        // An entry that went away since the listing is left out; one that
        // cannot be looked at is shown from what the directory says of it.
        if (::fstatat(dirFd, entry.hostName.c_str(), &info, 0) != 0 &&
            ::fstatat(dirFd, entry.hostName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        describeEntry(info, entry.hostName, check, readOnlyFilesystem, entry);
        // Kept entries slide down over skipped ones: if only 1 and 3 of five are kept, they move
        // to 0 and 1, and the resize below leaves two.
        if (kept != i) entries[kept] = std::move(entry);
        ++kept;
    }
    entries.resize(kept);
    return 0;
}

}  // namespace pc::kernel
