#pragma once
// The sorts of the file table and of the directory names. All five use one
// procedure: halving gaps (rounded up), and for each gap every pair down
// each chain compared to the chain's start, exchanged when the later one
// sorts first. Equal keys are never exchanged, so the order of ties is the
// procedure's own.

#include <string>

namespace diskmgr {

// Entries 1 to fileCount, in place.
void sortFilesByName();       // the 13-byte name fields as texts
void sortFilesByExtension();  // extensionOf, then the name field
void sortFilesBySize();
void sortFilesByDate();  // dateKey, oldest first
// dirNames 1 to dirCount; the blank root entry stays first.
void sortDirectoryNames();

// The three-character extension key of file entry i: the characters after a
// point in the last four places of the bare name, padded with blanks;
// three blanks without one.
std::string extensionOf(int i);
// years x 375 + months x 31 + days: grows with the date.
long dateKey(int i);

}  // namespace diskmgr
