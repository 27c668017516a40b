#pragma once
// The file table (the ordinary files of the viewed directory) and the
// directory table (the root entry and the root's subdirectories). Entries
// count from 1, as on the screen; index 0 is never used.

#include <array>
#include <optional>
#include <string>

#include "state/records.h"

namespace diskmgr {

constexpr int maxFiles = 500;
constexpr int maxDirectories = 100;

struct EntryTables {
    // The 13-byte name field of the find result: the name, its NUL and
    // whatever followed the NUL in the field.
    std::array<std::string, maxFiles + 1> fileNames;
    std::array<int, maxFiles + 1> fileNameEnds{};  // 1-based position of the NUL
    std::array<double, maxFiles + 1> fileSizes{};  // exact byte counts
    std::array<int, maxFiles + 1> fileMonths{}, fileDays{}, fileYears{};  // years since 1900
    int fileCount = 0;
    // Entry 1 is 11 blanks, the root itself; then names without padding.
    std::array<std::string, maxDirectories + 1> dirNames;
    int dirCount = 0;      // 0: not built for the viewed disk
    int filesScanned = 0;  // 0: the file table is read again at the next draw
};
// The tables are built at the disk manager's first use, so that a menu that
// never opens it leaves their 31 KiB unwritten.
struct EntryTablesRecord {
    // Its own constructor, so that making the record writes only its flag.
    EntryTablesRecord() {}
    std::optional<EntryTables> built;
};
void resetEntryTables();
inline EntryTablesRecord entryTables = state::registered<EntryTablesRecord>(resetEntryTables);
EntryTables& buildEntryTables();
inline EntryTables& tables() {
    if (!entryTables.built) [[unlikely]]
        return buildEntryTables();
    return *entryTables.built;
}
// Both tables read again at the next draw (nothing to do before the first).
void forgetEntryTables();

// The visible name of file entry i: its first fileNameEnds[i] - 1 characters.
std::string bareName(int i);
// Exchanges file entries a and b in all six file arrays.
void swapFileEntries(int a, int b);

}  // namespace diskmgr
