// DOS 1Ah set transfer area, 4Eh find first and 4Fh find next.

#include "pc/kernel/search/find_services.h"

#include <sys/statvfs.h>

#include <cerrno>

#include "pc/kernel/host/host_errors.h"
#include "pc/kernel/host/host_io.h"
#include "pc/kernel/host/installed.h"
#include "pc/kernel/names/directory_listing.h"
#include "pc/kernel/names/dos_names.h"
#include "pc/kernel/names/long_names.h"
#include "pc/kernel/names/paths.h"
#include "pc/kernel/search/find_state.h"
#include "pc/kernel/search/find_walk.h"
#include "pc/machine/dos_codes.h"

namespace pc::kernel::search {

namespace area = findArea;

namespace {

using Clock = std::chrono::steady_clock;

// The transfer area last set, in the memory of the machine the call came to.
struct TransferArea {
    Machine& m;
    uint16_t segment = 0, offset = 0;

    // The sum is cut to 16 bits, so an area near the end of its segment wraps to the segment's
    // start: with offset FFF0h, the name at field 30 lies at 000Eh.
    uint16_t at(uint16_t field) const { return static_cast<uint16_t>(offset + field); }
    void putLong(uint16_t field, uint32_t value) const {
        m.pokeWord(segment, at(field), static_cast<uint16_t>(value & 0xFFFF));
        m.pokeWord(segment, at(static_cast<uint16_t>(field + 2)),
                   static_cast<uint16_t>(value >> 16));
    }
    // The high word is widened to 32 bits before the shift, so its top bit stays an ordinary value
    // bit.
    uint32_t getLong(uint16_t field) const {
        return m.peekWord(segment, at(field)) |
               static_cast<uint32_t>(m.peekWord(segment, at(static_cast<uint16_t>(field + 2))))
                   << 16;
    }
};

// Each call takes the address afresh, so a 1Ah between two find next calls changes which area, and
// with it which search, the second one reads.
TransferArea transferArea(Machine& m) {
    const FindState& state = findState();
    return TransferArea{m, state.transferSegment, state.transferOffset};
}

// Fills the area from byte 21 on. Bytes 0-20, which hold the search itself, are left to findFirst
// and findNext.
void putEntry(const TransferArea& dta, const FoundEntry& entry, bool extended) {
    const names::EntryFacts& facts = entry.facts;
    dta.m.pokeByte(dta.segment, dta.at(area::attributeByte), facts.attributes);
    dta.m.pokeWord(dta.segment, dta.at(area::timeWord), facts.time);
    dta.m.pokeWord(dta.segment, dta.at(area::dateWord), facts.date);
    // Without the cap a file of exactly 4 GiB would show size 0, as its low 32 bits are all clear.
    dta.putLong(area::sizeBytes,
                facts.size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(facts.size));
    // Only the name and its NUL: the bytes after it keep what was there.
    dta.m.writeBytes(dta.segment, dta.at(area::nameBytes), entry.dosName + '\0');
    if (extended) {
        // Low half first: 5 GiB (140000000h) gives 40000000h at byte 43 and 1 at byte 47.
        dta.putLong(area::exactSizeBytes, static_cast<uint32_t>(facts.size));
        dta.putLong(static_cast<uint16_t>(area::exactSizeBytes + 4),
                    static_cast<uint32_t>(facts.size >> 32));
    }
}

}  // namespace

// Each special bit the entry has must also be in the search's attributes: a hidden directory is
// refused by a search that names only directories. Other bits, such as read-only, are masked out
// and never keep an entry from being found.
bool attributeMatches(uint8_t entryAttributes, uint8_t searchAttributes) {
    constexpr uint8_t special =
        fileAttribute::hidden | fileAttribute::system | fileAttribute::directory;
    return (entryAttributes & special & ~searchAttributes) == 0;
}

// The long name comes as a function because making it takes a conversion: it is called only in a
// long-name search whose pattern did not match the DOS name.
bool nameMatches(const FindSearch& search, std::string_view dosName,
                 const std::function<std::string()>& longName) {
    if (!search.longNames) return names::matchesTemplate(search.searchTemplate, dosName);
    return names::longNameMatches(search.longPattern, dosName) ||
           names::longNameMatches(search.longPattern, longName());
}

std::vector<FoundEntry> dotEntries(const names::ResolvedPath& directory, const FindSearch& search) {
    std::vector<FoundEntry> found;
    // The root has no dot entries, and a search that does not ask for directories gets none, so
    // callers may find the result empty.
    if (directory.isRoot() || !attributeMatches(fileAttribute::directory, search.attributes))
        return found;
    host::WriteCheck check = host::WriteCheck::ofCurrentUser();
    const std::pair<const char*, std::filesystem::path> dots[] = {{".", directory.hostPath()},
                                                                  {"..", directory.hostParent()}};
    for (const auto& [name, hostPath] : dots) {
        // The name is copied into the lambda under its own name because a C++17 lambda cannot
        // capture a structured binding directly.
        if (!nameMatches(search, name, [name = name] { return std::string(name); })) continue;
        struct stat info;
        if (host::hostStat(hostPath, info) != 0) continue;
        names::EntryFacts facts = names::describeEntry(info, name, check, false);
        // Both are shown as plain directories of size 0, whatever else describeEntry found, so the
        // test of `required` below passes only if nothing but the directory attribute is required.
        facts.attributes = fileAttribute::directory;
        facts.size = 0;
        if ((facts.attributes & search.required) != search.required) continue;
        found.push_back(FoundEntry{name, facts, search.longNames ? name : ""});
    }
    return found;
}

// Dots and listing share one row of positions: with 2 dots and 5 listed entries, 0-1 are the dots,
// 2-6 the entries, and the end is 7. A search without a listing ends after its dots.
size_t endOf(const FindSearch& search) {
    return search.dots.size() + (search.listing ? search.listing->size() : 0);
}

namespace {

// Whether the entry at `position` may be one the search hands out, from
// its name and what its directory tells of it (its facts are not read yet).
bool mayMatch(const FindSearch& search, size_t position) {
    // dotEntries has already tested the dots against the search.
    if (position < search.dots.size()) return true;
    const names::DirectoryListing& listing = *search.listing;
    size_t i = position - search.dots.size();
    if (!nameMatches(search, listing.dosName(i),
                     [&] { return names::longNameText(listing.hostName(i)); }))
        return false;
    // Only what the listing knows without reading the entry's facts goes in here. Attributes it
    // cannot tell stay clear, so an entry may pass here and still be refused by handOut.
    uint8_t known = listing.isHidden(i) ? fileAttribute::hidden : 0;
    if (listing.kind(i) == names::EntryKind::Directory) known |= fileAttribute::directory;
    if (listing.kind(i) == names::EntryKind::Other) known |= fileAttribute::system;
    return attributeMatches(known, search.attributes);
}

}  // namespace

// Reads no facts from the host. A `from` already past the end comes back unchanged, so callers
// compare the result with endOf by "<" or ">=", not by equality.
size_t nextCandidate(const FindSearch& search, size_t from) {
    size_t end = endOf(search);
    while (from < end && !mayMatch(search, from)) ++from;
    return from;
}

int handOut(FindSearch& search, size_t& position, FoundEntry& entry, bool& found) {
    found = false;
    size_t end = endOf(search);
    for (size_t p = nextCandidate(search, position); p < end; p = nextCandidate(search, p + 1)) {
        // Set before the facts are read, so that on a disk error the caller knows which entry
        // failed.
        position = p;
        if (p < search.dots.size()) {
            entry = search.dots[p];
            found = true;
            return 0;
        }
        size_t i = p - search.dots.size();
        names::EntryFacts facts;
        if (int error = search.listing->describe(i, facts)) {
            // Only an error that counts as critical ends the walk; after any other, such as an
            // entry deleted since the listing was read, the next candidate is tried.
            if (host::criticalErrorOf(error, false)) return error;
            continue;
        }
        // The second test, now with the full attributes, catches what mayMatch could not know.
        if (!attributeMatches(facts.attributes, search.attributes) ||
            (facts.attributes & search.required) != search.required)
            continue;
        entry = FoundEntry{
            std::string(search.listing->dosName(i)), facts,
            search.longNames ? names::longNameText(search.listing->hostName(i)) : std::string()};
        found = true;
        return 0;
    }
    // Nothing is left: a later call from this position returns at once with nothing found.
    position = end;
    return 0;
}

// The listing may be shared: `recent`, searches under way and the new search can all point to the
// same object, so facts read for one serve the others.
int listingFor(const std::filesystem::path& directory,
               std::shared_ptr<names::DirectoryListing>& listing) {
    Clock::time_point now = Clock::now();
    if (findState().recent) {
        const names::DirectoryListing& recent = *findState().recent;
        struct stat info;
        // The order matters: `info` is filled by hostStat, and the key and stamp comparisons after
        // it read it. An expired listing is dropped without touching the disk.
        if (now - recent.lastUse <= findState().reuseWithin &&
            host::hostStat(directory, info) == 0 && names::keyOf(info) == recent.key() &&
            recent.stamp().matches(info)) {
            listing = findState().recent;
            listing->lastUse = now;
            return 0;
        }
        // Dropped before the new reading, so a failed read leaves no old listing to be reused. A
        // search still holding it keeps it alive.
        findState().recent.reset();
    }
    auto fresh = std::make_shared<names::DirectoryListing>();
    if (int error = fresh->read(directory)) return error;
    fresh->lastUse = now;
    // A listing whose stamp is not valid could not be checked for changes later, so it serves this
    // search alone.
    if (fresh->stamp().valid) findState().recent = fresh;
    listing = std::move(fresh);
    return 0;
}

namespace {

// A search for one name: the entry looked up by it, no listing.
DosResult findOneName(const names::ResolvedPath& directory, const std::string& name,
                      uint8_t searchAttributes, FoundEntry& entry, bool& found) {
    found = false;
    names::EntryLookup lookup;
    std::filesystem::path path = directory.hostPath();
    if (int error = names::findEntry(path, name, lookup)) {
        host::HostContext context{directory.drive, false, true, false,
                                  directory.isRoot() && lookup.directoryFailed};
        return host::hostFailure(error, context);
    }
    // A missing name is no error here: `found` stays false and findFirst answers no more files.
    if (!lookup.found) return done;
    struct statvfs fs;
    // If the file system cannot be asked, it counts as writable.
    bool readOnly = host::hostStatvfs(path, fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
    names::EntryFacts facts = names::describeEntry(lookup.info, lookup.hostName,
                                                   host::WriteCheck::ofCurrentUser(), readOnly);
    if (!attributeMatches(facts.attributes, searchAttributes)) return done;
    entry = FoundEntry{name, facts, {}};
    found = true;
    return done;
}

bool hasWildcards(const std::string& pattern) {
    return pattern.find_first_of("*?") != std::string::npos;
}

}  // namespace

FindState& findState() {
    return host::Installed<FindState>::record();
}

// Searches under way keep their own share of the listing and go on with it; only later searches
// are affected.
void forgetRecentListing() {
    findState().recent.reset();
}

// No search is ended here. As each area carries its search's number, a program can alternate
// between searches by switching areas.
void setTransferArea(uint16_t segment, uint16_t offset) {
    findState().transferSegment = segment;
    findState().transferOffset = offset;
}

// A pattern of "." or ".." is answered from the dot entries, a plain name by a single lookup, and
// only wildcards need a listing. The area is written once an entry is found, so a failed call
// leaves it as it was.
DosResult findFirst(Machine& m, const std::string& dosPattern, uint8_t searchAttributes,
                    bool extended) {
    names::ResolvedPath directory;
    std::string last;
    if (DosResult error = names::resolveParent(dosPattern, directory, last)) return error;
    std::string pattern;
    if (!names::canonicalTypedName(last, true, pattern)) return DosError::pathNotFound;
    // A search for the volume label alone: these drives have none.
    if (searchAttributes == fileAttribute::volumeLabel) return DosError::noMoreFiles;

    FindSearch search;
    search.searchTemplate = names::searchTemplate(pattern);
    search.attributes = searchAttributes;
    search.extended = extended;
    // dotEntries matches by the template and the attributes, so both must be set before it.
    search.dots = dotEntries(directory, search);
    FoundEntry entry;
    bool found = false;
    size_t position = 0;
    if (pattern == "." || pattern == "..") {
        found = !search.dots.empty();
        if (found) entry = search.dots.front();
    } else if (!hasWildcards(pattern)) {
        if (DosResult error = findOneName(directory, pattern, searchAttributes, entry, found))
            return error;
    } else {
        host::HostContext context{directory.drive, false, true, false, directory.isRoot()};
        if (int error = listingFor(directory.hostPath(), search.listing))
            return host::hostFailure(error, context);
        if (int error = handOut(search, position, entry, found))
            return host::hostFailure(error, context);
    }
    if (!found) return DosError::noMoreFiles;

    const TransferArea dta = transferArea(m);
    // Stored counting from 1: drive 2 becomes 3, and findNext subtracts the 1 again.
    m.pokeByte(dta.segment, dta.at(area::driveByte), static_cast<uint8_t>(directory.drive + 1));
    m.writeBytes(dta.segment, dta.at(area::templateBytes), search.searchTemplate);
    m.pokeByte(dta.segment, dta.at(area::searchAttributeByte), searchAttributes);
    putEntry(dta, entry, extended);
    // Looking ahead now means a search with nothing more to give takes no place in the table.
    // After a plain name there is no listing, so this is at or past the end.
    size_t next = nextCandidate(search, position + 1);
    uint32_t id = 0;
    if (next < endOf(search)) {
        id = findState().nextSearchId++;
        // 0 in the area means that no search goes on, so the counter skips it when it wraps.
        if (findState().nextSearchId == 0) findState().nextSearchId = 1;
        search.id = id;
        findState().searches.push_front(std::move(search));
        while (findState().searches.size() > maxFindSearches) findState().searches.pop_back();
    }
    // Stays 0 when no candidate is left, which makes the next 4Fh answer no more files.
    dta.putLong(area::searchNumberBytes, id);
    dta.putLong(area::nextIndexBytes, static_cast<uint32_t>(next));
    return done;
}

DosResult findNext(Machine& m) {
    const TransferArea dta = transferArea(m);
    uint32_t id = dta.getLong(area::searchNumberBytes);
    // Comes from the program's memory; a value past the end makes handOut find nothing.
    size_t position = dta.getLong(area::nextIndexBytes);
    auto search = findState().searches.begin();
    while (search != findState().searches.end() && search->id != id) ++search;
    if (id == 0 || search == findState().searches.end()) return DosError::noMoreFiles;
    FoundEntry entry;
    bool found = false;
    // On an error the area's index and the table stay as they are, so another 4Fh starts from the
    // same position.
    if (int error = handOut(*search, position, entry, found)) {
        int drive = m.peekByte(dta.segment, dta.at(area::driveByte)) - 1;
        host::HostContext context{drive, false, true, false, false};
        return host::hostFailure(error, context);
    }
    // Possible although a candidate was seen ahead: it may have vanished since, or its full
    // attributes may not fit.
    if (!found) {
        if (search->listing) search->listing->lastUse = Clock::now();
        findState().searches.erase(search);
        return DosError::noMoreFiles;
    }
    putEntry(dta, entry, search->extended);
    size_t next = nextCandidate(*search, position + 1);
    dta.putLong(area::nextIndexBytes, static_cast<uint32_t>(next));
    // A finished search leaves the table at once; otherwise it moves to the front, so that the
    // searches dropped from the back are those used longest ago.
    if (next >= endOf(*search)) {
        // The search's last call: a search right after it may take its listing over.
        if (search->listing) search->listing->lastUse = Clock::now();
        findState().searches.erase(search);
    } else
        findState().searches.splice(findState().searches.begin(), findState().searches, search);
    return done;
}

}  // namespace pc::kernel::search
