#pragma once
// The texts and numbers of the disk manager's lists and status block: byte
// counts and dates as it writes them, and the drive numbers of disk texts.

#include <string>

namespace diskmgr {

// Byte counts in 11 characters (file sizes, the directory's total, the free
// space). Up to 999,999,999: the number right-aligned with comma separators
// ("     70,000", "999,999,999"). From 1,000,000,000 on: the whole number of
// K (1,024), M, G or T, the smallest unit that keeps it to eight digits,
// right-aligned in 10 characters and followed by the unit letter
// ("   976,562K"). Beyond 99,999,999 T eleven asterisks.
std::string formatSize(double numberToFormat);

// The date of file table entry i: "mm/dd/yy" with blanks, not zeros, before
// one-digit months and days: " 6/15/87", "12/25/86", " 1/ 1/01".
std::string formatDate(int i);

// The number DOS 36h and 47h take for a disk text such as "C:": A = 1,
// B = 2 ...; 0 (the default drive) for an empty text.
int driveNumberOf(const std::string& disk);

}  // namespace diskmgr
