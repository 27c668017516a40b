/*
 * Keeps, for a host directory, a table that pairs host names with DOS names and is searched from
 * either side. namesOf picks the table by the directory's identity, claimOwnName and nameAll add
 * records, and findDos and findHost reach them through two hash indexes of record numbers. A
 * record holds either its own name, as DOS text plus a case mask, or an alias, with the host name
 * kept in one shared string. The indexes do not grow by themselves, so makeRoom has to run before
 * records are inserted. DirectoryStamp decides whether an earlier reading still holds.
 */
#include "pc/kernel/names/directory_names.h"

#include <time.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "pc/kernel/names/dos_names.h"

namespace pc::kernel::names {

namespace {

size_t hashOf(std::string_view text) {
    return std::hash<std::string_view>()(text);
}

// Bit i is set where character i is a lower-case letter: "Read.me" gives bits 1, 2, 3, 5 and 6,
// which is 0x6E. Characters from the 17th on leave no trace.
uint16_t lowerCaseMask(std::string_view hostName) {
    uint16_t mask = 0;
    for (size_t i = 0; i < hostName.size() && i < 16; ++i)
        if (hostName[i] >= 'a' && hostName[i] <= 'z') mask = static_cast<uint16_t>(mask | 1u << i);
    return mask;
}

bool same(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool before(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Carries whole seconds over: 5 s and 950000000 ns plus 100000000 ns becomes 6 s and 50000000 ns.
struct timespec plus(struct timespec t, long nanoseconds) {
    t.tv_nsec += nanoseconds;
    t.tv_sec += t.tv_nsec / 1000000000;
    t.tv_nsec %= 1000000000;
    return t;
}

}  // namespace

DirectoryKey keyOf(const struct stat& directory) {
    return DirectoryKey{directory.st_dev, directory.st_ino};
}

// A stamp is valid only if the directory kept its times and identity during the reading and its
// last change lies more than a margin before the start. Without the margin, a change made just
// after the reading could get the same timestamp as the one before it and go unnoticed.
DirectoryStamp DirectoryStamp::of(const struct stat& before, const struct stat& after,
                                  const struct timespec& readingBegan) {
    DirectoryStamp stamp{after.st_mtim, after.st_ctim, false};
    if (!same(before.st_mtim, after.st_mtim) || !same(before.st_ctim, after.st_ctim) ||
        keyOf(before) != keyOf(after))
        return stamp;
    // Both nanosecond fields at zero are taken as a sign of timestamps in whole seconds, and the
    // margin is then 2 s instead of 0.1 s.
    bool coarse = after.st_mtim.tv_nsec == 0 && after.st_ctim.tv_nsec == 0;
    long margin = coarse ? 2000000000L : 100000000L;
    const struct timespec& latest =
        names::before(after.st_mtim, after.st_ctim) ? after.st_ctim : after.st_mtim;
    stamp.valid = names::before(plus(latest, margin), readingBegan);
    return stamp;
}

bool DirectoryStamp::matches(const struct stat& directory) const {
    return valid && same(modified, directory.st_mtim) && same(changed, directory.st_ctim);
}

struct timespec hostNow() {
    struct timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// Linear probing: a slot holds the record number plus one, so that 0 can mean empty. The mask
// works because the capacity is a power of two, and the loop ends only if a slot is free, which
// makeRoom sees to. Duplicates are not looked for here.
void RecordIndex::insert(size_t hash, uint32_t record) {
    size_t mask = slots_.size() - 1;
    size_t at = hash & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = record + 1;
    ++used_;
}

bool RecordIndex::hasRoomFor(size_t count) const {
    // At most four fifths full, so that a probe stays short.
    return (used_ + count) * 5 <= slots_.size() * 4;
}

// Empties the index, so the caller has to insert every record again. 12 entries still fit 16 slots
// (60 <= 64), while 13 need 32.
void RecordIndex::clearFor(size_t total) {
    size_t capacity = 16;
    while (total * 5 > capacity * 4) capacity *= 2;
    slots_.assign(capacity, 0);
    used_ = 0;
}

std::string_view DirectoryNames::dosName(uint32_t record) const {
    const auto& dos = records_[record].dos;
    return std::string_view(dos.data(), ::strnlen(dos.data(), dos.size()));
}

// The view points into hostText_ and must not be kept across setAlias, which may move that text.
std::string_view DirectoryNames::aliasHost(uint32_t record) const {
    const Record& r = records_[record];
    return std::string_view(hostText_).substr(r.hostStart, r.hostLength);
}

void DirectoryNames::appendHostName(uint32_t record, std::string& to) const {
    if (!isOwn(record)) {
        to.append(aliasHost(record));
        return;
    }
    // An own name has no host text stored; it is spelled again from the DOS name. The mask has
    // bits at letters only, so the case arithmetic never touches a digit or a dot.
    std::string_view dos = dosName(record);
    uint16_t mask = records_[record].lowerCase;
    for (size_t i = 0; i < dos.size(); ++i)
        to.push_back(mask & (1u << i) ? static_cast<char>(dos[i] - 'A' + 'a') : dos[i]);
}

std::string DirectoryNames::hostName(uint32_t record) const {
    std::string name;
    appendHostName(record, name);
    return name;
}

uint32_t DirectoryNames::findDos(std::string_view dosName) const {
    if (dosName.empty() || dosName.size() > sizeof(Record::dos)) return none;
    // Compared as the records hold it, NUL-padded: one fixed-size compare a probe.
    std::array<char, sizeof(Record::dos)> padded{};
    std::copy(dosName.begin(), dosName.end(), padded.begin());
    return byDos_.find(hashOf(dosName),
                       [&](uint32_t record) { return records_[record].dos == padded; });
}

// "README" and "Readme" share one DOS name, but only one of them can own it. The case mask tells
// which; the other is found by its full host name among the aliases.
uint32_t DirectoryNames::findHost(std::string_view hostName) const {
    std::string own = shortNameOf(hostName);
    if (!own.empty()) {
        uint32_t record = findDos(own);
        if (record != none && isOwn(record) &&
            records_[record].lowerCase == lowerCaseMask(hostName))
            return record;
    }
    if (byHost_.size() == 0) return none;
    return byHost_.find(hashOf(hostName),
                        [&](uint32_t record) { return aliasHost(record) == hostName; });
}

void DirectoryNames::makeRoom(size_t more, size_t moreAliases) {
    if (!byDos_.hasRoomFor(more)) {
        byDos_.clearFor(records_.size() + more);
        // A record without a DOS name is one that nameAll numbered but has not named, or could not
        // name, so it stays out of the index.
        for (uint32_t r = 0; r < records_.size(); ++r)
            if (records_[r].dos[0] != '\0') byDos_.insert(hashOf(dosName(r)), r);
    }
    if (moreAliases > 0 && !byHost_.hasRoomFor(moreAliases)) {
        byHost_.clearFor(byHost_.size() + moreAliases);
        for (uint32_t r = 0; r < records_.size(); ++r)
            if (!isOwn(r)) byHost_.insert(hashOf(aliasHost(r)), r);
    }
}

// The record must be fresh: the copy does not clear what follows the name, and findDos compares
// the whole padded field.
void DirectoryNames::setOwn(uint32_t record, std::string_view hostName, std::string_view dosName) {
    Record& r = records_[record];
    std::copy(dosName.begin(), dosName.end(), r.dos.begin());
    r.lowerCase = lowerCaseMask(hostName);
    byDos_.insert(hashOf(dosName), record);
}

void DirectoryNames::setAlias(uint32_t record, std::string_view hostName, std::string_view alias) {
    Record& r = records_[record];
    std::copy(alias.begin(), alias.end(), r.dos.begin());
    // An offset rather than a view, since hostText_ may move as it grows. It has to be taken
    // before the append.
    r.hostStart = static_cast<uint32_t>(hostText_.size());
    r.hostLength = static_cast<uint16_t>(hostName.size());
    hostText_.append(hostName);
    byDos_.insert(hashOf(alias), record);
    byHost_.insert(hashOf(hostName), record);
}

// Returns none when the host name has no DOS form of its own or that DOS name is already held. It
// does not check for a smaller spelling in the directory, so callers pass the one firstSpelling
// found.
uint32_t DirectoryNames::claimOwnName(std::string_view hostName) {
    std::string own = shortNameOf(hostName);
    if (own.empty() || findDos(own) != none) return none;
    makeRoom(1, 0);
    auto record = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
    setOwn(record, hostName, own);
    return record;
}

// Works in three passes over the sorted names: own names, then first aliases, then alias variants.
// Own names go first so that no alias can take one. Of "README" and "Readme", the first in byte
// order gets README and the second goes on to an alias. The vector is left sorted, and a name that
// found no place keeps the record none.
void DirectoryNames::nameAll(std::vector<NewName>& names, const std::string& text) {
    auto host = [&text](const NewName& n) {
        return std::string_view(text).substr(n.start, n.length);
    };
    std::sort(names.begin(), names.end(),
              [&host](const NewName& a, const NewName& b) { return host(a) < host(b); });
    // The records follow the sorted order, so a directory's first reading
    // numbers its entries in the order of their host names.
    auto first = static_cast<uint32_t>(records_.size());
    // Each name takes at most one DOS name, so this one call covers the DOS index for all three
    // passes.
    makeRoom(names.size(), 0);
    records_.resize(records_.size() + names.size());
    size_t aliases = 0, aliasText = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        std::string own = shortNameOf(host(names[i]));
        if (own.empty() || findDos(own) != none) {
            ++aliases;
            aliasText += names[i].length;
            continue;
        }
        names[i].record = first + static_cast<uint32_t>(i);
        setOwn(names[i].record, host(names[i]), own);
    }
    if (aliases == 0) return;
    makeRoom(0, aliases);
    // Room for the host names at once: growing by doubling would pass through twice their size.
    size_t needed = hostText_.size() + aliasText;
    // Growing by at least half keeps many small additions from copying the text each time: with a
    // capacity of 1000 and 1010 needed, 1500 is reserved.
    if (needed > hostText_.capacity())
        hostText_.reserve(std::max(needed, hostText_.capacity() + hostText_.capacity() / 2));
    // Every name first tries its own alias; only the names whose own alias
    // is held already (by an entry of the table, or by a name before it in
    // byte order) go on to its variants, and only once every other name has
    // its own, so that a variant never takes the alias another name of the
    // directory would get by itself. Of a waiting name only its index is
    // kept (its basis is made again): in a crowded directory many wait.
    std::vector<uint32_t> waiting;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].record != none) continue;
        std::string alias = aliasFor(aliasBasisOf(host(names[i])), 0);
        if (findDos(alias) != none) {
            waiting.push_back(static_cast<uint32_t>(i));
            continue;
        }
        names[i].record = first + static_cast<uint32_t>(i);
        setAlias(names[i].record, host(names[i]), alias);
    }
    for (uint32_t i : waiting) {
        NewName& name = names[i];
        const AliasBasis basis = aliasBasisOf(host(name));
        for (bool crowded : {false, true}) {
            const uint32_t variants = crowded ? crowdedVariants : plainVariants;
            // Plain variant 0 was found held in the pass above, so the plain round starts at 1;
            // the crowded round has tried nothing yet and starts at 0.
            for (uint32_t variant = crowded ? 0 : 1; variant < variants; ++variant) {
                std::string alias = aliasFor(basis, variant, crowded);
                if (findDos(alias) != none) continue;
                name.record = first + i;
                setAlias(name.record, host(name), alias);
                break;
            }
            if (name.record != none) break;
        }
        // A million names alike even so: the rest get no name and are not listed.
    }
}

// The key is device and inode, so different paths to one directory share a table. A directory not
// met before gets an empty one here.
DirectoryNames& namesOf(const struct stat& directory) {
    return nameTables().directories[keyOf(directory)];
}

}  // namespace pc::kernel::names
