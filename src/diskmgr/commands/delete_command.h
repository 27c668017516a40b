#pragma once
// F7 "Delete": the file under the cursor is deleted, or the directory under
// the cursor removed, after a yes/no question on the message line.

namespace diskmgr::commands {

// In the file column deletes the file under the cursor, in the directory
// column removes the directory under the cursor (never the root entry nor
// the directory that was current on entry). The tables drop the entry only
// when it is gone from the disk; the screen is redrawn by the caller.
void deleteCommand();

}  // namespace diskmgr::commands
