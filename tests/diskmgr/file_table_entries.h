#pragma once
// A file table filled straight from a list of entries, and its bare names
// in table order: the sorts' tests set and read the table this way.

#include <string>
#include <vector>

#include "diskmgr/entry_tables.h"

namespace dmtest {

struct Entry {
    std::string name;
    double size = 0;
    int years = 90, month = 1, day = 1;
};

// The file table holding `entries`; the bytes after each name's NUL are
// leftovers that must not count.
inline void setFiles(const std::vector<Entry>& entries) {
    auto& tables = diskmgr::tables();
    tables.fileCount = static_cast<int>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        std::string field = e.name + '\0';
        field.resize(13, '\xFF');
        tables.fileNames[i + 1] = field;
        tables.fileNameEnds[i + 1] = static_cast<int>(e.name.size()) + 1;
        tables.fileSizes[i + 1] = e.size;
        tables.fileYears[i + 1] = e.years;
        tables.fileMonths[i + 1] = e.month;
        tables.fileDays[i + 1] = e.day;
    }
}

inline std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int i = 1; i <= diskmgr::tables().fileCount; ++i) out.push_back(diskmgr::bareName(i));
    return out;
}

}  // namespace dmtest
