#include "diskmgr/entry_tables.h"

#include <algorithm>

namespace diskmgr {

std::string bareName(int i) {
    const std::string& field = tables.fileNames[static_cast<size_t>(i)];
    size_t length =
        static_cast<size_t>(std::max(tables.fileNameEnds[static_cast<size_t>(i)] - 1, 0));
    return field.substr(0, std::min(length, field.size()));
}

}  // namespace diskmgr
