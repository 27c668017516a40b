/*
 * Turns the cursor's screen row into a table index; the two public calls differ only in the
 * column, window end and count they hand to entryAt.
 */
#include "diskmgr/cursor_entry.h"

#include "diskmgr/columns.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"
#include "ui/keys.h"

namespace diskmgr {

namespace {

int entryAt(int cursorColumn, int windowEnd, int count) {
    if (ui::keys.keyCursorColumn != cursorColumn) return 0;
    // The window's last entry stands on row 24: with window end 30, row 5 is entry 11. In a list
    // of 3 with window end 20, row 8 gives 4 and so 0.
    const int index = ui::keys.keyCursorRow + windowEnd - lastListRow;
    return index >= 1 && index <= count ? index : 0;
}

}  // namespace

int fileUnderCursor() {
    return entryAt(fileColumnCursor, view.fileWindowEnd, tables().fileCount);
}

int directoryUnderCursor() {
    return entryAt(dirColumnCursor, view.dirWindowEnd, tables().dirCount);
}

}  // namespace diskmgr
