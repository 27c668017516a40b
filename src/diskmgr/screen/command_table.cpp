/*
 * Maps keys to disk manager actions through one constant table. commandFor picks the row by key
 * and cursor column; runKeys then calls its action and uses its afterwards value to go on reading
 * keys, redraw or leave. drawCommandKeyBar takes its labels from the same rows, so a key and its
 * label change together.
 */
#include "diskmgr/screen/command_table.h"

#include <cstddef>

#include "diskmgr/commands/change_disk_command.h"
#include "diskmgr/commands/copy_command.h"
#include "diskmgr/commands/delete_command.h"
#include "diskmgr/commands/list_viewer.h"
#include "diskmgr/commands/print_command.h"
#include "diskmgr/commands/rename_command.h"
#include "diskmgr/commands/sort_command.h"
#include "diskmgr/cursor_moves.h"
#include "diskmgr/open_directory.h"
#include "diskmgr/view_state.h"
#include "dos/key_names.h"
#include "ui/furniture.h"

namespace diskmgr::screen {

namespace {

namespace keys = dos::keys;

constexpr int keyBarKeys = 9;  // F1 to F9 carry labels

// The table needs a callable action in every row, because runKeys calls it unchecked. Leaving
// itself comes from Afterwards::Leave.
void leave() {}

// The first matching row wins, so an Either row placed above a column's own row for the same key
// would hide it. Actions marked KeyLoop get only the long name rows redrawn after them; one that
// changes the tables or the viewed directory needs Redraw to show it.
constexpr CommandKey commandKeys[] = {
    {keys::home, InColumn::Either, "", moveHome, Afterwards::KeyLoop},
    {keys::up, InColumn::Either, "", moveUp, Afterwards::KeyLoop},
    {keys::pageUp, InColumn::Either, "", movePageUp, Afterwards::KeyLoop},
    {keys::left, InColumn::Either, "", moveLeft, Afterwards::KeyLoop},
    {keys::right, InColumn::Either, "", moveRight, Afterwards::KeyLoop},
    {keys::end, InColumn::Either, "", moveEnd, Afterwards::KeyLoop},
    {keys::down, InColumn::Either, "", moveDown, Afterwards::KeyLoop},
    {keys::pageDown, InColumn::Either, "", movePageDown, Afterwards::KeyLoop},
    {keys::f(2), InColumn::Files, "List", commands::listCommand, Afterwards::Redraw},
    {keys::f(2), InColumn::Directories, "List", openDirectory, Afterwards::Redraw},
    {keys::f(3), InColumn::Either, "Rename", commands::renameCommand, Afterwards::Redraw},
    {keys::f(4), InColumn::Either, "Print", commands::printCommand, Afterwards::KeyLoop},
    {keys::f(5), InColumn::Either, "Disk", commands::changeDiskCommand, Afterwards::Redraw},
    {keys::f(6), InColumn::Either, "Sort", commands::sortCommand, Afterwards::Redraw},
    {keys::f(7), InColumn::Either, "Delete", commands::deleteCommand, Afterwards::Redraw},
    {keys::f(8), InColumn::Either, "Copy", commands::copyCommand, Afterwards::Redraw},
    {keys::f(10), InColumn::Either, "", leave, Afterwards::Leave},
};

bool columnMatches(InColumn column, int cursorColumn) {
    switch (column) {
        case InColumn::Files:
            return cursorColumn == fileColumnCursor;
        case InColumn::Directories:
            return cursorColumn == dirColumnCursor;
        case InColumn::Either:
            break;
    }
    // Reached for Either, which accepts whatever column the cursor is in.
    return true;
}

}  // namespace

// The pointer leads into the constant table, so it stays valid and the caller frees nothing.
// Callers must test for null, the answer for a key without a row and for one whose rows all belong
// to the other column.
const CommandKey* commandFor(dos::BiosKey key, int cursorColumn) {
    for (const CommandKey& command : commandKeys)
        if (command.key == key && columnMatches(command.column, cursorColumn)) return &command;
    return nullptr;
}

void drawCommandKeyBar() {
    for (const CommandKey& command : commandKeys)
        for (int n = 1; n <= keyBarKeys; ++n)
            if (command.key == keys::f(n) && *command.label != '\0')
                ui::box.boxItems[static_cast<size_t>(n)] = command.label;
    ui::drawKeyBar();
}

}  // namespace diskmgr::screen
