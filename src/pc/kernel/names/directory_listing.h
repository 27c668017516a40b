#pragma once
// Host directories as DOS sees them: what an entry is to DOS (attributes,
// date, size), the lookup of one entry by its DOS name, and a listing of a
// whole directory for a search.
//
// Every reading of a directory names the entries its table does not know
// yet (directory_names.h); broken symbolic links are left out, and a link
// that resolves shows what it points to. A lookup asks the host for the one
// name wherever it can and reads the directory only when the name could be
// an alias not met yet. A listing holds each entry's name record and what
// the directory says it is; its attributes, date and size are read from the
// host only when a search first hands the entry out, and kept.

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/kernel/host/host_io.h"
#include "pc/kernel/names/directory_names.h"

namespace pc::kernel::names {

// What DOS says of an entry.
struct EntryFacts {
    uint8_t attributes = 0;
    uint16_t time = 0, date = 0;
    uint64_t size = 0;  // exact; DOS's own field shows FFFFFFFFh from 4 GiB on
};

// Whether a host name is hidden from DOS: it begins with "." ("." and ".."
// themselves are no names). A hidden file is never listed by the program,
// so the kernel never changes it through its alias: it is read, but never
// written, renamed or deleted. A hidden directory is listed.
bool isHiddenName(std::string_view hostName);

// The DOS attribute byte, size and packed date of a host entry: directory;
// hidden for a name beginning with "."; read-only when the user may not
// write it (or the filesystem is read-only); system for anything neither a
// regular file nor a directory (such an entry is only ever looked at, never
// opened); archive for regular files. Only regular files have a size.
EntryFacts describeEntry(const struct stat& info, std::string_view hostName,
                         const host::WriteCheck& check, bool readOnlyFilesystem);

// DOS time (hour << 11 | minute << 5 | second / 2) and date ((year - 1980)
// << 9 | month << 5 | day) of a host time in local time, clamped to
// 1980-01-01 00:00:00 ... 2107-12-31 23:59:58.
void packDosDateTime(time_t when, uint16_t& time, uint16_t& date);

// What the directory itself tells of an entry.
enum class EntryKind : uint8_t { Unknown, Directory, File, Other };

// Reads `directory` whole, names the entries its table does not know yet
// and hands every entry to `each`; `names`, `info` and `stamp` tell the
// table, the directory and what the reading can be trusted for. Marks the
// table complete when the stamp is valid. Returns 0 or the errno of the
// failure to open or read it.
struct DirectoryReading {
    DirectoryNames* names = nullptr;
    struct stat info = {};
    DirectoryStamp stamp;
};
int readDirectory(const std::filesystem::path& directory, DirectoryReading& reading,
                  const std::function<void(uint32_t record, EntryKind kind)>& each);

// The entry a DOS name stands for in a directory.
struct EntryLookup {
    bool found = false;
    // Found: its host name. Not found: the host name that the DOS name was
    // given to and that is gone now (a new entry of that DOS name is made
    // under it), or "" when the name was never given.
    std::string hostName;
    struct stat info = {};         // found: the entry, links followed
    bool directoryFailed = false;  // the error came from the directory, not the entry
};
// Returns 0 or the errno of a failure (see `directoryFailed`). A name the
// directory does not hold is no failure. A name not given yet is looked up
// by its host spellings alone (any case of its letters); the directory is
// read only for a name that could be an alias (it holds a "~").
int findEntry(const std::filesystem::path& directory, std::string_view dosName,
              EntryLookup& result);

// The DOS name of the host entry `hostName` (which exists) in `directory`.
// Returns 0 or an errno.
int dosNameOf(const std::filesystem::path& directory, std::string_view hostName,
              std::string& dosName);

// One directory listed for searches, in the order its entries were first
// met (a directory read for the first time: by host name).
class DirectoryListing {
  public:
    // Reads the directory. Returns 0 or the errno of the failure.
    int read(const std::filesystem::path& directory);

    size_t size() const { return entries_.size(); }
    std::string_view dosName(size_t i) const { return names_->dosName(entries_[i].record); }
    std::string hostName(size_t i) const { return names_->hostName(entries_[i].record); }
    EntryKind kind(size_t i) const { return static_cast<EntryKind>(entries_[i].state & kindBits); }
    bool isHidden(size_t i) const { return (entries_[i].state & hiddenBit) != 0; }
    // The entry's facts, read from the host the first time. Returns 0, or
    // the errno when it cannot be looked at (gone since the reading: ENOENT).
    int describe(size_t i, EntryFacts& facts);

    DirectoryKey key() const { return key_; }
    // The directory as it was read: valid when the reading can be trusted later.
    const DirectoryStamp& stamp() const { return stamp_; }
    std::chrono::steady_clock::time_point lastUse;

  private:
    static constexpr uint8_t kindBits = 0x03;
    static constexpr uint8_t hiddenBit = 0x04;
    static constexpr uint8_t describedBit = 0x08;
    static constexpr uint8_t goneBit = 0x10;
    struct Entry {
        uint32_t record = 0;
        uint32_t sizeLow = 0, sizeHigh = 0;
        uint16_t time = 0, date = 0;
        uint8_t attributes = 0;
        uint8_t state = 0;
    };

    DirectoryNames* names_ = nullptr;
    std::vector<Entry> entries_;
    std::string path_;  // "DIRECTORY/", followed by an entry's name when it is looked at
    size_t pathLength_ = 0;
    DirectoryKey key_;
    DirectoryStamp stamp_;
    host::WriteCheck check_;
    bool readOnlyFilesystem_ = false;
};

}  // namespace pc::kernel::names
