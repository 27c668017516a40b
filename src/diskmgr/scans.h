#pragma once
// The scans that fill the file and directory tables through DOS find
// first and find next, with the transfer area and the search pattern at
// their fixed places in the data segment.

namespace diskmgr {

// Blanks the transfer area, sets the pattern viewDisk + viewDirPath +
// "*.*", makes the transfer area DOS's (1Ah) and leaves the register set
// ready for find first (4Eh, every kind of entry). The caller raises it.
void startSearch();
// The file table of the viewed place: its ordinary files (no read-only,
// hidden, system, volume label or directory entries), the first 500 in
// directory order, and dirSpace their total. Not sorted.
void scanFiles();
// The directory table of the viewed disk's root (the blank root entry and
// the first 99 subdirectories, sorted) and, from the same pass over the
// root, the root's file table: the view is the root afterwards. The file
// table is left unsorted, as after scanFiles.
void scanDirectories();

// One entry of the transfer area into a table, when it belongs there.
void addFileEntry();
void addDirectoryEntry();

}  // namespace diskmgr
