// DOS 1Ah set transfer area, 4Eh find first and 4Fh find next.

#include <cerrno>

#include "pc/kernel/directory_listing.h"
#include "pc/kernel/dos_error_codes.h"
#include "pc/kernel/dos_names.h"
#include "pc/kernel/find_state.h"
#include "pc/kernel/host_errors.h"
#include "pc/kernel/host_io.h"
#include "pc/kernel/kernel_machine.h"
#include "pc/kernel/paths.h"
#include "pc/kernel/services.h"

namespace pc::kernel {

using dosError::noMoreFiles;

namespace {

// The transfer area: 0-20 the search state, 21 attribute, 22 time, 24 date,
// 26 size, 30 the name (NAME.EXT and NUL).
constexpr uint16_t driveByte = 0;
// The template fills 11 bytes, 1 to 11, up to the search attribute at 12.
constexpr uint16_t templateBytes = 1;
constexpr uint16_t searchAttributeByte = 12;
constexpr uint16_t snapshotIdBytes = 13;
constexpr uint16_t nextIndexBytes = 17;
constexpr uint16_t attributeByte = 21;
constexpr uint16_t timeWord = 22;
constexpr uint16_t dateWord = 24;
constexpr uint16_t sizeBytes = 26;
constexpr uint16_t nameBytes = 30;

// The cast wraps within the segment, as 16-bit addressing does: an area at FFF0h has its name
// field at 000Eh.
uint16_t at(uint16_t offset) {
    return static_cast<uint16_t>(findState.transferOffset + offset);
}

// Low word first: 00012345h is stored as 2345h, then 0001h two bytes on.
void putLong(uint16_t offset, uint32_t value) {
    Machine& m = kernelMachine();
    m.pokeWord(findState.transferSegment, at(offset), static_cast<uint16_t>(value & 0xFFFF));
    m.pokeWord(findState.transferSegment, at(static_cast<uint16_t>(offset + 2)),
               static_cast<uint16_t>(value >> 16));
}

uint32_t getLong(uint16_t offset) {
    Machine& m = kernelMachine();
    return m.peekWord(findState.transferSegment, at(offset)) |
           (static_cast<uint32_t>(
                m.peekWord(findState.transferSegment, at(static_cast<uint16_t>(offset + 2))))
            << 16);
}

// Writes only from byte 21 on, so the search state in front of it survives from one find next to
// the following one.
void putEntry(const FoundEntry& entry) {
    Machine& m = kernelMachine();
    m.pokeByte(findState.transferSegment, at(attributeByte), entry.attributes);
    m.pokeWord(findState.transferSegment, at(timeWord), entry.time);
    m.pokeWord(findState.transferSegment, at(dateWord), entry.date);
    putLong(sizeBytes, entry.size);
    // Only the name and its NUL: the bytes after it keep what was there.
    m.writeBytes(findState.transferSegment, at(nameBytes), entry.dosName + '\0');
}

// DOS finds normal entries always, and hidden, system and directory entries
// only when the search attribute names them.
bool attributeMatches(uint8_t entryAttributes, uint8_t searchAttributes) {
    // Other bits, such as read-only, never exclude an entry. A hidden directory needs both bits in
    // the search attribute: with directory alone, the hidden bit is left over and the entry is
    // refused.
    constexpr uint8_t special = attribute::hidden | attribute::system | attribute::directory;
    return (entryAttributes & special & ~searchAttributes) == 0;
}

void dropSnapshot(uint32_t id) {
    findState.snapshots.remove_if([id](const FindSnapshot& s) { return s.id == id; });
}

// "." and ".." of a subdirectory, from the directory and its parent.
void addDotEntries(const ResolvedPath& directory, const std::string& wanted,
                   uint8_t searchAttributes, std::vector<FoundEntry>& found) {
    // A root directory has no dot entries, and a search without the directory attribute does not
    // see them.
    if (directory.isRoot() || !attributeMatches(attribute::directory, searchAttributes)) return;
    WriteCheck check = WriteCheck::ofCurrentUser();
    const std::pair<const char*, std::filesystem::path> dots[] = {{".", directory.hostPath()},
                                                                  {"..", directory.hostParent()}};
    for (const auto& [name, hostPath] : dots) {
        if (!matchesTemplate(wanted, name)) continue;
        struct stat info;
        if (::stat(hostPath.c_str(), &info) != 0) continue;
        DirectoryEntry entry;
        describeEntry(info, name, check, false, entry);
        // Only the time and date come from the host's facts; the attribute is plain directory and
        // the size 0.
        found.push_back(FoundEntry{name, attribute::directory, entry.time, entry.date, 0});
    }
}

}  // namespace

// Also puts the transfer area back to its default and starts the snapshot numbers at 1 again.
void resetFind() {
    findState = FindState{};
}

// Only the address is kept. The search state lives in the program's memory at that address, so a
// program can interleave searches by switching areas, and must have the right one set before find
// next.
void setTransferArea(CpuRegisters& r) {
    findState.transferSegment = r.ds;
    findState.transferOffset = r.dx;
}

// Gathers every match at once, dot entries first, and hands out the first. The transfer area is
// written only after all checks have passed, so a failed search leaves its old contents in place.
void findFirst(CpuRegisters& r) {
    std::string text = kernelMachine().readText(r.ds, r.dx, maxPathText + 2);
    uint8_t searchAttributes = r.cl();
    ResolvedPath directory;
    std::string last;
    if (int error = resolveParent(text, directory, last))
        return r.fail(static_cast<uint16_t>(error));
    std::string pattern;
    if (!canonicalTypedName(last, true, pattern)) return r.fail(3);
    // A search for the volume label alone: these drives have none.
    if (searchAttributes == attribute::volumeLabel) return r.fail(noMoreFiles);
    std::string wanted = searchTemplate(pattern);

    std::vector<FoundEntry> found;
    addDotEntries(directory, wanted, searchAttributes, found);
    std::vector<DirectoryEntry> entries;
    // The template is applied while listing, the attributes afterwards in the loop below.
    int error = listDirectory(
        directory.hostPath(), Details::Full, entries,
        [&wanted](const DirectoryEntry& e) { return matchesTemplate(wanted, e.dosName); });
    if (error != 0) {
        HostContext context{directory.drive, false, true, false, directory.isRoot()};
        return r.fail(hostFailure(error, context));
    }
    found.reserve(found.size() + entries.size());
    for (auto& entry : entries)
        if (attributeMatches(entry.attributes, searchAttributes))
            found.push_back(FoundEntry{std::move(entry.dosName), entry.attributes, entry.time,
                                       entry.date, entry.size});
    if (found.empty()) return r.fail(noMoreFiles);

    Machine& m = kernelMachine();
    // Drives count from 0 here and from 1 in the transfer area.
    m.pokeByte(findState.transferSegment, at(driveByte), static_cast<uint8_t>(directory.drive + 1));
    m.writeBytes(findState.transferSegment, at(templateBytes), wanted);
    m.pokeByte(findState.transferSegment, at(searchAttributeByte), searchAttributes);
    // Must come before the snapshot is made, which moves `found` away.
    putEntry(found.front());
    // 0 stands for no snapshot: a single match needs none, and find next then answers at once that
    // there are no more files.
    uint32_t id = 0;
    if (found.size() > 1) {
        id = findState.nextSnapshotId++;
        // The counter skips 0 when it wraps after FFFFFFFFh, as 0 is taken.
        if (findState.nextSnapshotId == 0) findState.nextSnapshotId = 1;
        findState.snapshots.push_front(FindSnapshot{id, std::move(found)});
        while (findState.snapshots.size() > maxFindSnapshots) findState.snapshots.pop_back();
    }
    putLong(snapshotIdBytes, id);
    // Entry 0 has just been handed out.
    putLong(nextIndexBytes, 1);
    r.carry = false;
    r.ax = 0;
}

// Continues from the number and index in the transfer area. With three matches, find first leaves
// index 1; the next two calls hand out entries 1 and 2, the second dropping the snapshot, and a
// further call finds no such number and fails.
void findNext(CpuRegisters& r) {
    uint32_t id = getLong(snapshotIdBytes);
    uint32_t next = getLong(nextIndexBytes);
    auto snapshot = findState.snapshots.begin();
    while (snapshot != findState.snapshots.end() && snapshot->id != id) ++snapshot;
    // The number may also belong to a snapshot pushed out by newer searches, which ends that
    // search early.
    if (id == 0 || snapshot == findState.snapshots.end()) return r.fail(noMoreFiles);
    // The index comes from memory the program can change, so it is checked before it is used.
    if (next >= snapshot->entries.size()) {
        dropSnapshot(id);
        return r.fail(noMoreFiles);
    }
    // Copied out before the snapshot holding the entry can be erased below.
    putEntry(snapshot->entries[next]);
    putLong(nextIndexBytes, next + 1);
    // Dropped with its last entry, without waiting for another call; otherwise it moves to the
    // front, so that searches in use are pushed out last.
    if (next + 1 == snapshot->entries.size())
        findState.snapshots.erase(snapshot);
    else
        findState.snapshots.splice(findState.snapshots.begin(), findState.snapshots, snapshot);
    r.carry = false;
    r.ax = 0;
}

}  // namespace pc::kernel
