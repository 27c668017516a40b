#pragma once
// The disk manager, entered through the built-in menu function "@D".

namespace diskmgr::screen {

// Reads the DOS release, the default drive and its current directory and
// the free space, shows the disk manager and returns on F10. The first entry
// of a run views the root of the default drive; a later one shows the view
// it left, whole (disk, directory, tables and windows), while the entry disk
// and directory are those DOS has now.
void runDiskManager();

}  // namespace diskmgr::screen
