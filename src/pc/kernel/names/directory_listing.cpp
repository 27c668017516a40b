#include "pc/kernel/names/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "pc/kernel/names/dos_names.h"
#include "pc/kernel/names/local_clock.h"
#include "pc/machine/dos_codes.h"

namespace pc::kernel::names {

namespace {

EntryKind kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return EntryKind::Directory;
    if (S_ISREG(mode)) return EntryKind::File;
    return EntryKind::Other;
}

EntryKind kindOf(unsigned char type) {
    switch (type) {
        case DT_DIR:
            return EntryKind::Directory;
        case DT_REG:
            return EntryKind::File;
        case DT_LNK:
        case DT_UNKNOWN:
            return EntryKind::Unknown;
        default:
            return EntryKind::Other;
    }
}

// Looks at one entry, following a link; a broken link counts as missing.
int statEntry(const std::filesystem::path& path, struct stat& info) {
    if (int error = host::hostLstat(path, info)) return error;
    if (S_ISLNK(info.st_mode) && host::hostStat(path, info) != 0) return ENOENT;
    return 0;
}

bool isMissing(int error) {
    return error == ENOENT || error == ENOTDIR || error == ELOOP;
}

// The first of the host spellings a DOS name may stand for that the
// directory holds, in `spelling` ("" for none) with what it is in `info`:
// every mix of upper and lower case of its letters, bytewise smallest first,
// the order in which a reading of the directory gives own names
// (directory_names.h), so that which entry is NEXT.BAT never depends on
// what was looked at before. Each spelling is one look at the host, so a
// large directory is never read for a name. Returns 0 or the errno of a
// failure other than the name's absence.
int firstSpelling(const std::filesystem::path& directory, std::string_view dosName,
                  std::string& spelling, struct stat& info) {
    spelling.clear();
    std::vector<size_t> letters;
    for (size_t i = 0; i < dosName.size(); ++i)
        if (dosName[i] >= 'A' && dosName[i] <= 'Z') letters.push_back(i);
    // The first letter is the highest bit of the mask, upper case its 0.
    const size_t variants = size_t{1} << letters.size();
    std::string candidate(dosName);
    std::filesystem::path path = directory / candidate;
    for (size_t mask = 0; mask < variants; ++mask) {
        for (size_t k = 0; k < letters.size(); ++k) {
            const bool lower = (mask >> (letters.size() - 1 - k)) & 1;
            const char upper = dosName[letters[k]];
            candidate[letters[k]] = lower ? static_cast<char>(upper - 'A' + 'a') : upper;
        }
        path.replace_filename(candidate);
        int error = statEntry(path, info);
        if (isMissing(error)) continue;
        if (error != 0) return error;
        spelling = candidate;
        return 0;
    }
    return 0;
}

// Reads the directory's names so that its table knows every entry.
int readNames(const std::filesystem::path& directory) {
    DirectoryReading reading;
    return readDirectory(directory, reading, [](uint32_t, EntryKind) {});
}

}  // namespace

void packDosDateTime(time_t when, uint16_t& time, uint16_t& date) {
    struct tm t = {};
    localClock().breakDown(when, t);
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
    time =
        static_cast<uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (std::min(t.tm_sec, 59) / 2));
    date = static_cast<uint16_t>(((year - 1980) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
}

bool isHiddenName(std::string_view hostName) {
    return !hostName.empty() && hostName[0] == '.' && hostName != "." && hostName != "..";
}

EntryFacts describeEntry(const struct stat& info, std::string_view hostName,
                         const host::WriteCheck& check, bool readOnlyFilesystem) {
    EntryFacts facts;
    if (S_ISDIR(info.st_mode))
        facts.attributes = fileAttribute::directory;
    else if (S_ISREG(info.st_mode))
        facts.attributes = fileAttribute::archive;
    else
        facts.attributes = fileAttribute::system;
    if (isHiddenName(hostName)) facts.attributes |= fileAttribute::hidden;
    if (readOnlyFilesystem || !check.mayWrite(info)) facts.attributes |= fileAttribute::readOnly;
    if (S_ISREG(info.st_mode) && info.st_size > 0) facts.size = static_cast<uint64_t>(info.st_size);
    packDosDateTime(info.st_mtime, facts.time, facts.date);
    return facts;
}

int readDirectory(const std::filesystem::path& directory, DirectoryReading& reading,
                  const std::function<void(uint32_t record, EntryKind kind)>& each) {
    struct timespec began = hostNow();
    host::HostFd dir;
    if (int error = host::hostOpen(directory, O_RDONLY | O_DIRECTORY, dir)) return error;
    struct stat before;
    if (int error = host::hostFstat(dir.get(), before)) return error;
    DirectoryNames& names = namesOf(before);
    // Names not met before wait here until the whole directory is read.
    std::string newText;
    std::vector<DirectoryNames::NewName> fresh;
    int error = host::hostListDirectory(dir.get(), [&](std::string_view name, unsigned char type) {
        EntryKind kind = kindOf(type);
        if (kind == EntryKind::Unknown) {
            // A broken link is not listed.
            std::string text(name);
            struct stat info;
            if (host::hostStatAt(dir.get(), text.c_str(), info, 0) != 0) {
                if (host::hostStatAt(dir.get(), text.c_str(), info, AT_SYMLINK_NOFOLLOW) != 0 ||
                    S_ISLNK(info.st_mode))
                    return;
            }
            kind = kindOf(info.st_mode);
        }
        uint32_t record = names.findHost(name);
        if (record != DirectoryNames::none) {
            each(record, kind);
            return;
        }
        fresh.push_back(DirectoryNames::NewName{static_cast<uint32_t>(newText.size()),
                                                static_cast<uint16_t>(name.size()),
                                                static_cast<uint8_t>(kind)});
        newText.append(name);
    });
    if (error != 0) return error;
    names.nameAll(fresh, newText);
    for (const auto& n : fresh)
        if (n.record != DirectoryNames::none) each(n.record, static_cast<EntryKind>(n.tag));
    reading.names = &names;
    if (host::hostFstat(dir.get(), reading.info) != 0) reading.info = before;
    reading.stamp = DirectoryStamp::of(before, reading.info, began);
    if (reading.stamp.valid) names.markComplete(reading.stamp);
    return 0;
}

int findEntry(const std::filesystem::path& directory, std::string_view dosName,
              EntryLookup& result) {
    result = EntryLookup{};
    struct stat info;
    if (int error = host::hostStat(directory, info)) {
        result.directoryFailed = true;
        return error;
    }
    if (!S_ISDIR(info.st_mode)) {
        result.directoryFailed = true;
        return ENOTDIR;
    }
    DirectoryNames& names = namesOf(info);
    uint32_t record = names.findDos(dosName);
    if (record == DirectoryNames::none && names.isComplete(info)) return 0;
    if (record == DirectoryNames::none) {
        // A name not given yet: its own name to the first host spelling of
        // it, which needs no reading of the directory.
        std::string spelling;
        if (int error = firstSpelling(directory, dosName, spelling, result.info)) return error;
        if (!spelling.empty()) {
            if (names.claimOwnName(spelling) == DirectoryNames::none)
                return ENOENT;  // cannot be: the name is free
            result.found = true;
            result.hostName = std::move(spelling);
            return 0;
        }
        // Only an alias holds a "~"; any other name is no entry's.
        if (dosName.find('~') == std::string_view::npos) return 0;
        if (int error = readNames(directory)) {
            result.directoryFailed = true;
            return error;
        }
        record = names.findDos(dosName);
        if (record == DirectoryNames::none) return 0;
    }
    std::string hostName = names.hostName(record);
    int error = statEntry(directory / hostName, result.info);
    if (error == 0) {
        result.found = true;
        result.hostName = std::move(hostName);
        return 0;
    }
    if (!isMissing(error)) return error;
    // Gone: a new entry of this DOS name takes the host name it stood for,
    // unless a link of that name still stands there (pointing nowhere).
    struct stat link;
    if (host::hostLstat(directory / hostName, link) != 0) result.hostName = std::move(hostName);
    return 0;
}

int dosNameOf(const std::filesystem::path& directory, std::string_view hostName,
              std::string& dosName) {
    struct stat info;
    if (int error = host::hostStat(directory, info)) return error;
    DirectoryNames& names = namesOf(info);
    uint32_t record = names.findHost(hostName);
    std::string own = shortNameOf(hostName);
    if (record == DirectoryNames::none && !own.empty() &&
        names.findDos(own) == DirectoryNames::none) {
        // Its own name goes to the first spelling of it, which may be another entry's.
        std::string spelling;
        struct stat entry;
        if (int error = firstSpelling(directory, own, spelling, entry)) return error;
        if (!spelling.empty()) {
            uint32_t claimed = names.claimOwnName(spelling);
            if (spelling == hostName) record = claimed;
        }
    }
    if (record == DirectoryNames::none) {
        if (int error = readNames(directory)) return error;
        record = names.findHost(hostName);
    }
    if (record == DirectoryNames::none) return ENOENT;
    dosName = names.dosName(record);
    return 0;
}

int DirectoryListing::read(const std::filesystem::path& directory) {
    entries_.clear();
    path_ = directory.string();
    if (path_.empty() || path_.back() != '/') path_.push_back('/');
    pathLength_ = path_.size();
    // The entries come in the order of their records, which is the order
    // they were first met: marked by record first, then collected.
    std::vector<uint8_t> listed;
    DirectoryReading reading;
    int error = readDirectory(directory, reading, [&listed](uint32_t record, EntryKind kind) {
        if (record >= listed.size()) listed.resize(record + 1);
        listed[record] = static_cast<uint8_t>(static_cast<uint8_t>(kind) | 0x80);
    });
    if (error != 0) return error;
    names_ = reading.names;
    key_ = keyOf(reading.info);
    stamp_ = reading.stamp;
    size_t count = static_cast<size_t>(
        std::count_if(listed.begin(), listed.end(), [](uint8_t mark) { return mark != 0; }));
    entries_.reserve(count);
    for (uint32_t record = 0; record < listed.size(); ++record) {
        if (listed[record] == 0) continue;
        Entry entry;
        entry.record = record;
        entry.state = static_cast<uint8_t>(listed[record] & kindBits);
        if (names_->hostNameIsHidden(record)) entry.state |= hiddenBit;
        entries_.push_back(entry);
    }
    check_ = host::WriteCheck::ofCurrentUser();
    struct statvfs fs;
    readOnlyFilesystem_ = host::hostStatvfs(directory, fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
    return 0;
}

int DirectoryListing::describe(size_t i, EntryFacts& facts) {
    Entry& entry = entries_[i];
    if (entry.state & goneBit) return ENOENT;
    if (!(entry.state & describedBit)) {
        path_.resize(pathLength_);
        names_->appendHostName(entry.record, path_);
        struct stat info;
        if (int error = host::hostStatAt(AT_FDCWD, path_.c_str(), info, 0)) {
            // Gone for good; anything else (no rights, a disk error) may pass
            // and is asked again next time.
            if (isMissing(error)) entry.state |= goneBit;
            return error;
        }
        EntryFacts read = describeEntry(info, std::string_view(path_).substr(pathLength_), check_,
                                        readOnlyFilesystem_);
        entry.attributes = read.attributes;
        entry.time = read.time;
        entry.date = read.date;
        entry.sizeLow = static_cast<uint32_t>(read.size);
        entry.sizeHigh = static_cast<uint32_t>(read.size >> 32);
        entry.state |= describedBit;
    }
    facts.attributes = entry.attributes;
    facts.time = entry.time;
    facts.date = entry.date;
    facts.size = (static_cast<uint64_t>(entry.sizeHigh) << 32) | entry.sizeLow;
    return 0;
}

}  // namespace pc::kernel::names
