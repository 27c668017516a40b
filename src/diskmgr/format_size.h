#pragma once
// Byte counts in the 11 characters the status block and the file column
// give them: file sizes, the directory's total, the free space.

#include <string>

namespace diskmgr {

// Up to 999,999,999: the number right-aligned with comma separators
// ("     70,000", "999,999,999"). From 1,000,000,000 on: the whole number of
// K (1,024), M, G or T, the smallest unit that keeps it to eight digits,
// right-aligned in 10 characters and followed by the unit letter
// ("   976,562K"). Beyond 99,999,999 T eleven asterisks.
std::string formatSize(double numberToFormat);

}  // namespace diskmgr
