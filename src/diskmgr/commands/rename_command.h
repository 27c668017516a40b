#pragma once
// F3 "Rename": the file under the cursor gets a new name, or moves to
// another directory of the viewed disk.

namespace diskmgr::commands {

// Asks "Enter new file name: " on the message line. A name beginning with
// "\" is taken from the root of the viewed disk, any other inside the viewed
// directory; Enter and Esc both take the typed name, an empty one renames
// nothing. Every failure of DOS shows its message. The file table is read
// again at the redraw.
void renameCommand();

}  // namespace diskmgr::commands
