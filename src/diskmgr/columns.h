#pragma once
// The two windows of 20 rows (5 to 24): the file column at column 28 and
// the directory column at column 70. A window end E is the index of the
// entry on row 24, never below 20; row r shows entry E - 24 + r.

namespace diskmgr {

constexpr int firstListRow = 5;
constexpr int lastListRow = 24;
constexpr int windowRows = 20;

// Draw the column's 20 rows and set its last row (the last one holding an
// entry; 4 in an empty column); the cursor, when in that column, is pulled
// back to it.
void drawDirectoryColumn();
void drawFileColumn();
// File entry i on row r: the name in 14 places, the size in 11, three
// blanks and the date in 8; 36 blanks past the last entry.
void drawFileLine(int i, int r);
// Pulls the cursor back to the last row of its column, as last drawn.
void clampCursorRow();
// The rows of both columns as places of the mouse: a click on an entry
// puts the cursor on it, a second click on it within half a second is F2.
// A row without an entry, as the tables stand at the click, does nothing.
void addColumnPlaces();

// The column the cursor is in, for the movement keys.
struct CursorColumn {
    int& windowEnd;
    int& lastRow;
    int count;
    void (*draw)();
};
CursorColumn cursorColumn();
bool cursorInFileColumn();

}  // namespace diskmgr
