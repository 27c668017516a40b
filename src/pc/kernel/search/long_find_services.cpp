// DOS 7's 714Eh find first, 714Fh find next and 71A1h find close.

#include "pc/kernel/search/long_find_services.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <ctime>

#include "pc/kernel/host/host_errors.h"
#include "pc/kernel/host/host_io.h"
#include "pc/kernel/names/directory_listing.h"
#include "pc/kernel/names/dos_names.h"
#include "pc/kernel/names/long_names.h"
#include "pc/kernel/names/paths.h"
#include "pc/kernel/search/find_walk.h"

namespace pc::kernel::search {

namespace record = longFindRecord;

namespace {

bool hasWildcards(const std::string& pattern) {
    return pattern.find_first_of("*?") != std::string::npos;
}

// The one entry a pattern without wildcards names, looked up by its 8.3 or
// long name.
DosResult findOneEntry(const std::string& pattern, const FindSearch& search, FoundEntry& entry) {
    // The whole pattern is resolved again, with the last part required to exist, in either its 8.3
    // or its long form.
    names::ResolvedPath path;
    if (DosResult error = names::resolvePath(pattern, path, names::LastPart::MustExist,
                                             names::NameForms::shortOrLongNames))
        return error;
    // The root has no parts, so this must come before the last part is taken.
    if (path.isRoot()) return DosError::fileNotFound;
    const names::PathPart& part = path.parts.back();
    struct stat info;
    if (int error = host::hostStat(path.hostPath(), info)) {
        host::HostContext context{path.drive, false, true, false, false};
        return host::hostFailure(error, context);
    }
    struct statvfs fs;
    // Asked of the parent directory's file system; if that fails, the entry counts as writable.
    const bool readOnly =
        host::hostStatvfs(path.hostParent(), fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
    entry.facts =
        names::describeEntry(info, part.hostName, host::WriteCheck::ofCurrentUser(), readOnly);
    if (!attributeMatches(entry.facts.attributes, search.attributes) ||
        (entry.facts.attributes & search.required) != search.required)
        return DosError::fileNotFound;
    // Both names come from the resolved path, not from what was typed, so a search by the 8.3 name
    // also yields the long one.
    entry.dosName = part.dosName;
    entry.longName = names::longNameText(part.hostName);
    return done;
}

// Gives the list's end for an unknown handle; callers must test for that before using the result.
std::list<FindSearch>::iterator searchOf(uint16_t handle) {
    auto search = findState().longSearches.begin();
    while (search != findState().longSearches.end() && search->id != handle) ++search;
    return search;
}

// Handles run from 1 to 65535 and then start at 1 again, passing over those still in use. The loop
// ends soon, as the table holds at most eight searches.
uint16_t unusedHandle() {
    for (;;) {
        const uint16_t handle = findState().nextLongHandle++;
        if (findState().nextLongHandle == 0) findState().nextLongHandle = 1;
        if (searchOf(handle) == findState().longSearches.end()) return handle;
    }
}

// Least significant byte first, written over bytes already there: `to` must reach at least to `at`
// + 4.
void putDoubleWord(std::string& to, uint16_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) to[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A DOS time and date (local time) as the host's file time: 100 ns since
// 1601-01-01 UTC.
uint64_t fileTimeOf(uint16_t time, uint16_t date) {
    struct tm local = {};
    // The date counts years from 1980 and struct tm from 1900: 5821h holds year 44, month 1, day
    // 1, which is 1 January 2024, with tm_year 124 and tm_mon 0.
    local.tm_year = (date >> 9) + 80;
    local.tm_mon = ((date >> 5) & 0x0F) - 1;
    local.tm_mday = date & 0x1F;
    local.tm_hour = time >> 11;
    local.tm_min = (time >> 5) & 0x3F;
    // DOS stores seconds in steps of two, so 29 stands for 58.
    local.tm_sec = (time & 0x1F) * 2;
    // Lets mktime find out whether daylight saving time applied on that date.
    local.tm_isdst = -1;
    const time_t when = ::mktime(&local);
    constexpr uint64_t secondsFrom1601To1970 = 11644473600ull;
    // Seconds are moved to the 1601 epoch first, then scaled to 100 ns: 0, the start of 1970,
    // becomes 116444736000000000.
    return (static_cast<uint64_t>(when) + secondsFrom1601To1970) * 10000000ull;
}

}  // namespace

// As with 4Eh, only wildcards need a listing. `handle` is set only on success, and then even if no
// further entry exists, so the caller has something to close.
DosResult longFindFirst(const std::string& pattern, uint8_t allowed, uint8_t required,
                        uint16_t& handle, FoundEntry& entry) {
    names::ResolvedPath directory;
    std::string last;
    if (DosResult error =
            names::resolveParent(pattern, directory, last, names::NameForms::shortOrLongNames))
        return error;
    FindSearch search;
    search.longNames = true;
    search.longPattern = last;
    search.attributes = allowed;
    search.required = required;
    bool found = false;
    size_t position = 0;
    if (last == "." || last == "..") {
        search.dots = dotEntries(directory, search);
        found = !search.dots.empty();
        if (found) entry = search.dots.front();
    } else if (!hasWildcards(last)) {
        if (DosResult error = findOneEntry(pattern, search, entry)) return error;
        found = true;
    } else {
        host::HostContext context{directory.drive, false, true, false, directory.isRoot()};
        search.dots = dotEntries(directory, search);
        if (int error = listingFor(directory.hostPath(), search.listing))
            return host::hostFailure(error, context);
        if (int error = handOut(search, position, entry, found))
            return host::hostFailure(error, context);
    }
    if (!found) return DosError::fileNotFound;
    // Without a listing the one answer has been given, so the search is put at its end and the
    // next call reports no more files.
    search.next = search.listing ? position + 1 : endOf(search);
    search.drive = directory.drive;
    search.id = handle = unusedHandle();
    findState().longSearches.push_front(std::move(search));
    while (findState().longSearches.size() > maxFindSearches) findState().longSearches.pop_back();
    return done;
}

DosResult longFindNext(uint16_t handle, FoundEntry& entry) {
    auto search = searchOf(handle);
    if (search == findState().longSearches.end()) return DosError::invalidHandle;
    // Asking counts as use even at the search's end. The splice moves the list node itself, so
    // `search` stays valid.
    findState().longSearches.splice(findState().longSearches.begin(), findState().longSearches,
                                    search);
    // A finished search keeps its handle until it is closed or dropped, so repeated calls get no
    // more files rather than invalid handle.
    if (search->next >= endOf(*search)) return DosError::noMoreFiles;
    size_t position = search->next;
    bool found = false;
    if (int error = handOut(*search, position, entry, found)) {
        // Steps past the entry that failed, so the next call goes on behind it instead of meeting
        // the same error again.
        search->next = position + 1;
        host::HostContext context{search->drive, false, true, false, false};
        return host::hostFailure(error, context);
    }
    search->next = found ? position + 1 : endOf(*search);
    return found ? done : DosResult(DosError::noMoreFiles);
}

// The listing is freed with the search unless `recent` or another search still shares it.
DosResult longFindClose(uint16_t handle) {
    auto search = searchOf(handle);
    if (search == findState().longSearches.end()) return DosError::invalidHandle;
    findState().longSearches.erase(search);
    return done;
}

void putLongFindRecord(Machine& m, uint16_t segment, uint16_t offset, const FoundEntry& entry,
                       bool dosTimes) {
    const names::EntryFacts& facts = entry.facts;
    // Starting from zeros supplies the NULs after the names and clears the unused bytes.
    std::string bytes(record::length, '\0');
    putDoubleWord(bytes, record::attributes, facts.attributes);
    for (uint16_t at : {record::creationTime, record::accessTime, record::changeTime}) {
        if (dosTimes) {
            // The time is the low word and so comes first in memory; the upper four bytes of the
            // field stay 0.
            putDoubleWord(bytes, at, facts.time | static_cast<uint32_t>(facts.date) << 16);
            continue;
        }
        const uint64_t fileTime = fileTimeOf(facts.time, facts.date);
        putDoubleWord(bytes, at, static_cast<uint32_t>(fileTime));
        putDoubleWord(bytes, static_cast<uint16_t>(at + 4), static_cast<uint32_t>(fileTime >> 32));
    }
    // The high half lies before the low one, the reverse of the exact size in 4Eh's extended area.
    putDoubleWord(bytes, record::sizeHigh, static_cast<uint32_t>(facts.size >> 32));
    putDoubleWord(bytes, record::sizeLow, static_cast<uint32_t>(facts.size));
    // A host name holds at most 255 characters: the long name always fits.
    bytes.replace(record::longName, entry.longName.size(), entry.longName);
    if (entry.longName != entry.dosName)
        bytes.replace(record::shortName, entry.dosName.size(), entry.dosName);
    // Each replace puts in as many characters as it takes out, so exactly 318 bytes are written.
    m.writeBytes(segment, offset, bytes);
}

}  // namespace pc::kernel::search
