/*
 * Keeps parallel arrays in step and controls when they are read again: zeroed counts make
 * refreshColumns scan anew.
 */
#include "diskmgr/entry_tables.h"

#include <algorithm>
#include <utility>

namespace diskmgr {

std::string bareName(int i) {
    const std::string& field = tables().fileNames[static_cast<size_t>(i)];
    // The stored position counts from 1 and includes the NUL: 6 for "A.TXT" gives 5 characters. An
    // unfilled entry's 0 gives an empty name.
    size_t length =
        static_cast<size_t>(std::max(tables().fileNameEnds[static_cast<size_t>(i)] - 1, 0));
    return field.substr(0, std::min(length, field.size()));
}

void swapFileEntries(int a, int b) {
    const auto i = static_cast<size_t>(a), j = static_cast<size_t>(b);
    std::swap(tables().fileNames[i], tables().fileNames[j]);
    std::swap(tables().fileNameEnds[i], tables().fileNameEnds[j]);
    std::swap(tables().fileSizes[i], tables().fileSizes[j]);
    std::swap(tables().fileMonths[i], tables().fileMonths[j]);
    std::swap(tables().fileDays[i], tables().fileDays[j]);
    std::swap(tables().fileYears[i], tables().fileYears[j]);
}

EntryTables& buildEntryTables() {
    return entryTables.built.emplace();
}

void resetEntryTables() {
    entryTables = EntryTablesRecord{};
}

void forgetEntryTables() {
    // Tested directly because tables() would build the tables just to mark them stale.
    if (!entryTables.built) return;
    entryTables.built->dirCount = 0;
    entryTables.built->filesScanned = 0;
}

}  // namespace diskmgr
