#pragma once
// The movement keys of the disk manager. Each works on the column the
// cursor is in and draws only that column, and only when its window moves.

namespace diskmgr {

void moveHome();      // top of the list
void moveEnd();       // last entry
void moveUp();        // one entry up; at row 5 the list moves down by one
void moveDown();      // one entry down; at row 24 the list moves up by one
void movePageUp();    // the window 20 entries back
void movePageDown();  // the window 20 entries on, while entries are beyond it
// Left and right go through the two columns in reading order: leaving the
// file column to the left lands at the end of the row above, leaving the
// directory column to the right at the start of the row below.
void moveLeft();
void moveRight();

}  // namespace diskmgr
