#include "diskmgr/format_date.h"

#include "diskmgr/entry_tables.h"

namespace diskmgr {

namespace {

// The last two characters of the number's decimal text (a blank, then the digits).
std::string lastTwo(int number) {
    std::string text = " " + std::to_string(number);
    return text.substr(text.size() - 2);
}

}  // namespace

std::string formatDate(int i) {
    const auto at = static_cast<size_t>(i);
    return lastTwo(tables.fileMonths[at]) + "/" + lastTwo(tables.fileDays[at]) + "/" +
           lastTwo(tables.fileYears[at]);
}

}  // namespace diskmgr
