#pragma once
// What find first and find next left in the transfer area about the entry
// they found: 21 the attribute, 24-25 the date, 26-29 the size (least
// significant byte first), 30-42 the name field.

#include <string>

namespace diskmgr {

// The attribute byte: its bits are dos::fileAttribute's.
int foundAttributes();
// The DOS date word: day in bits 0-4, month in 5-8, year - 1980 from bit 9.
int foundDate();
// The size in bytes, exact.
double foundFileSize();
// The 13-byte name field: the name, its NUL and whatever followed it.
std::string foundNameField();

}  // namespace diskmgr
