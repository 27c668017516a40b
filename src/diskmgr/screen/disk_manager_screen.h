#pragma once
// The disk manager's full screen and its key loop.

namespace diskmgr::screen {

// Clears the screen and draws it from the state: title, date, title line 1,
// headings, both columns (building the tables that are missing), the status
// block and the key bar; the cursor goes where it is to resume.
void drawDiskManagerScreen();
// Draws the screen and runs its key loop until F10.
void diskManagerScreen();

}  // namespace diskmgr::screen
