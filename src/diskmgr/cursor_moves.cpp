/*
 * Moves the block cursor by changing the shared cursor row, the cursor column or the window end,
 * the index of the entry on the last list row. A window is drawn only after its end has changed,
 * and most moves finish with clampCursorRow because the new row may have no entry.
 */
#include "diskmgr/cursor_moves.h"

#include "diskmgr/columns.h"
#include "diskmgr/view_state.h"
#include "ui/keys.h"

namespace diskmgr {

namespace {

int& row() {
    return ui::keys.keyCursorRow;
}

}  // namespace

void moveHome() {
    CursorColumn c = cursorColumn();
    row() = firstListRow;
    if (c.windowEnd == windowRows) return;
    c.windowEnd = windowRows;
    c.draw();
}

void moveEnd() {
    CursorColumn c = cursorColumn();
    row() = lastListRow;
    // Also true after a page down has carried the window end beyond the count; the window then
    // stays and only the row changes.
    if (c.windowEnd >= c.count) {
        clampCursorRow();
        return;
    }
    c.windowEnd = c.count;
    c.draw();
}

void moveUp() {
    CursorColumn c = cursorColumn();
    if (row() <= firstListRow && c.windowEnd > windowRows) {
        --c.windowEnd;
        c.draw();
    }
    if (row() > firstListRow) --row();
    clampCursorRow();
}

void moveDown() {
    CursorColumn c = cursorColumn();
    if (row() >= lastListRow && c.windowEnd < c.count) {
        ++c.windowEnd;
        // One row short, because the step below adds it again: from row 24 with window end 30, the
        // cursor ends on row 24 at entry 31.
        row() = lastListRow - 1;
        c.draw();
    }
    ++row();
    clampCursorRow();
}

void movePageUp() {
    CursorColumn c = cursorColumn();
    if (c.windowEnd <= windowRows) return;
    c.windowEnd -= windowRows;
    c.draw();
}

void movePageDown() {
    CursorColumn c = cursorColumn();
    if (c.windowEnd >= c.count) return;
    // May pass the count: with 25 entries, 20 becomes 40, and a further page down does nothing.
    c.windowEnd += windowRows;
    c.draw();
}

void moveLeft() {
    if (cursorInFileColumn()) {
        ui::keys.keyCursorColumn = dirColumnCursor;
        if (row() > firstListRow) --row();
    } else {
        ui::keys.keyCursorColumn = fileColumnCursor;
    }
    clampCursorRow();
}

void moveRight() {
    if (cursorInFileColumn()) {
        ui::keys.keyCursorColumn = dirColumnCursor;
    } else {
        ui::keys.keyCursorColumn = fileColumnCursor;
        ++row();
    }
    clampCursorRow();
}

}  // namespace diskmgr
