#pragma once
// The date of a file table entry as the file column shows it.

#include <string>

namespace diskmgr {

// "mm/dd/yy" with blanks, not zeros, before one-digit months and days:
// " 6/15/87", "12/25/86", " 1/ 1/01".
std::string formatDate(int i);

}  // namespace diskmgr
