#pragma once
// The DOS names handed out in each host directory, for the whole run.
//
// Every directory (known by its device and inode, so that two drive letters
// or two paths to it share one table) keeps a table of the names its
// entries were given. A name once given stays with its host name: a new
// host name gets a new name, and a host name that is gone keeps its name,
// so that no other entry ever takes it over and a lookup by it finds
// nothing rather than another file. A valid 8.3 host name is its own DOS
// name unless an entry met earlier holds that name (a name differing only
// in case, or an alias); then it gets an alias like any other name.
//
// Names first met together (one reading of a directory) are given in the
// bytewise order of their host names, so a directory read for the first
// time gets the same names whatever order the host lists it in: own names
// first (the first of names differing only in case keeps its own), then
// each name's own alias (dos_names.h) where no name before it holds it,
// then, for the names whose own alias was held, the first free variant.
// An alias so depends on the other names of the directory only where two
// names would get the same one; a name met later in the run takes its own
// alias, or the first free variant.
//
// The table is kept small: a record of 20 bytes per name, and the host
// spelling only for aliases (an own name is its DOS name with a mask of the
// letters that are lower case on the host).

#include <sys/stat.h>
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pc::kernel::names {

// A directory as the host knows it.
struct DirectoryKey {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const DirectoryKey&) const = default;
};
DirectoryKey keyOf(const struct stat& directory);

// What a reading of a directory can be trusted for later: the directory's
// modification and change times, valid when they did not change while it
// was read and lay far enough before the reading began that a later change
// cannot carry the same times (file times tick coarsely; a filesystem whose
// times have no fraction of a second is given two seconds).
struct DirectoryStamp {
    struct timespec modified = {}, changed = {};
    bool valid = false;

    static DirectoryStamp of(const struct stat& before, const struct stat& after,
                             const struct timespec& readingBegan);
    // Whether the directory is unchanged since a valid stamp was taken.
    bool matches(const struct stat& directory) const;
};
// The host's time now, as file times count it.
struct timespec hostNow();

// An open-addressing index of record numbers, probed by a hash and a test.
class RecordIndex {
  public:
    static constexpr uint32_t none = UINT32_MAX;

    template <class Matches>
    uint32_t find(size_t hash, const Matches& matches) const {
        if (slots_.empty()) return none;
        size_t mask = slots_.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            uint32_t slot = slots_[at];
            if (slot == 0) return none;
            if (matches(slot - 1)) return slot - 1;
        }
    }
    // Adds a record; the index must have room for it (hasRoomFor).
    void insert(size_t hash, uint32_t record);
    // Whether `count` more records fit; if not, the caller clears the index
    // for the new total (clearFor) and inserts every record again.
    bool hasRoomFor(size_t count) const;
    void clearFor(size_t total);
    size_t size() const { return used_; }

  private:
    std::vector<uint32_t> slots_;  // record number + 1; 0 is an empty slot
    size_t used_ = 0;
};

class DirectoryNames {
  public:
    static constexpr uint32_t none = RecordIndex::none;

    // The record of the name `hostName` was given, or none.
    uint32_t findHost(std::string_view hostName) const;
    // The record holding the DOS name (upper case, as DOS names are), or none.
    uint32_t findDos(std::string_view dosName) const;
    // Gives a valid 8.3 host name that has no name yet its own one, when no
    // entry holds it; none otherwise.
    uint32_t claimOwnName(std::string_view hostName);

    // Host names met together that have no name yet (each once): sorts them
    // bytewise and names them all; `record` of each is filled in.
    struct NewName {
        uint32_t start = 0;   // of the host name in `text`
        uint16_t length = 0;  // host names are at most 255 bytes
        uint8_t tag = 0;      // the caller's, kept with the name
        uint32_t record = none;
    };
    void nameAll(std::vector<NewName>& names, const std::string& text);

    std::string_view dosName(uint32_t record) const;
    std::string hostName(uint32_t record) const;
    void appendHostName(uint32_t record, std::string& to) const;
    // Whether the host name begins with "." (an own name never does).
    bool hostNameIsHidden(uint32_t record) const {
        return !isOwn(record) && hostText_[records_[record].hostStart] == '.';
    }
    size_t size() const { return records_.size(); }

    // Whether the table knows every entry the directory holds: it was read
    // whole under a valid stamp that the directory still matches.
    bool isComplete(const struct stat& directory) const { return complete_.matches(directory); }
    void markComplete(const DirectoryStamp& stamp) { complete_ = stamp; }

  private:
    struct Record {
        std::array<char, 12> dos{};  // NUL-padded
        uint32_t hostStart = 0;      // alias: its host name in hostText_
        uint16_t hostLength = 0;     // alias: the length; 0 for an own name
        uint16_t lowerCase = 0;      // own name: bit i for a lower case letter at i
    };
    bool isOwn(uint32_t record) const { return records_[record].hostLength == 0; }
    std::string_view aliasHost(uint32_t record) const;
    void setOwn(uint32_t record, std::string_view hostName, std::string_view dosName);
    void setAlias(uint32_t record, std::string_view hostName, std::string_view alias);
    // Makes the indexes ready for `more` records, `moreAliases` of them aliases.
    void makeRoom(size_t more, size_t moreAliases);

    std::vector<Record> records_;
    std::string hostText_;  // the host names of the aliases, back to back
    RecordIndex byDos_;     // every record, by DOS name
    RecordIndex byHost_;    // the aliases, by host name
    DirectoryStamp complete_;
};

struct DirectoryKeyHash {
    size_t operator()(const DirectoryKey& key) const {
        return std::hash<uint64_t>()(static_cast<uint64_t>(key.inode) * 0x9E3779B97F4A7C15ull ^
                                     static_cast<uint64_t>(key.device));
    }
};

struct NameTables {
    std::unordered_map<DirectoryKey, DirectoryNames, DirectoryKeyHash> directories;
};
// The names room's tables (names_state.h).
NameTables& nameTables();

// The table of the directory the host describes as `directory`.
DirectoryNames& namesOf(const struct stat& directory);

}  // namespace pc::kernel::names
