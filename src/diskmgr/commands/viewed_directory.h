#pragma once
// The text file is opened by disk letter and name alone, so the list viewer
// and the print command first make the viewed directory the current
// directory of the viewed disk, and the viewed disk the default drive, and
// afterwards set both back. Nothing changes while the root is viewed with
// an empty viewDirPath: it is current already.

#include <string>

namespace diskmgr::commands {

// Selects viewDisk when it is not entryDisk, then changes to "\" +
// viewDirName. False when that change failed: a file of the same name in
// whatever directory is current instead must not be opened. `failure` then
// holds the text still to be shown ("Path not found" for a directory removed
// meanwhile), or "" when the DOS call has shown its error already.
bool enterViewedDirectory(std::string& failure);
// Changes to "\" + entryDirName on the default drive of that moment (still
// the viewed disk), then selects entryDisk again when it is not viewDisk.
// The entry disk's own current directory was never changed.
void leaveViewedDirectory();

}  // namespace diskmgr::commands
