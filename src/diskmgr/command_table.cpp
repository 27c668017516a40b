/*
 * Finds what a key does from its scan code and the cursor's column. The lookup runs nothing: the
 * caller gets a row of a constant table and has to call its action and then act on its Afterwards
 * value.
 */
#include "diskmgr/command_table.h"

#include <iterator>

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

namespace diskmgr {

namespace {

// Empty because the row's Afterwards::Leave carries the whole effect; it keeps every row's action
// callable.
void leave() {}

// The search takes the first match from the top. Code 60 has two rows that exclude each other by
// column, so their order is free; an Either row for 60 above them would hide both.
constexpr CommandKey commandKeys[] = {
    {71, InColumn::Either, moveHome, Afterwards::KeyLoop},
    {72, InColumn::Either, moveUp, Afterwards::KeyLoop},
    {73, InColumn::Either, movePageUp, Afterwards::KeyLoop},
    {75, InColumn::Either, moveLeft, Afterwards::KeyLoop},
    {77, InColumn::Either, moveRight, Afterwards::KeyLoop},
    {79, InColumn::Either, moveEnd, Afterwards::KeyLoop},
    {80, InColumn::Either, moveDown, Afterwards::KeyLoop},
    {81, InColumn::Either, movePageDown, Afterwards::KeyLoop},
    {60, InColumn::Files, listCommand, Afterwards::Redraw},
    {60, InColumn::Directories, openDirectory, Afterwards::Redraw},
    {61, InColumn::Either, renameCommand, Afterwards::Redraw},
    {62, InColumn::Either, printCommand, Afterwards::KeyLoop},
    {63, InColumn::Either, changeDiskCommand, Afterwards::Redraw},
    {64, InColumn::Either, sortCommand, Afterwards::Redraw},
    {65, InColumn::Either, deleteCommand, Afterwards::Redraw},
    {66, InColumn::Either, copyCommand, Afterwards::Redraw},
    {68, InColumn::Either, leave, Afterwards::Leave},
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
    // Reached for Either, which accepts any cursor column.
    return true;
}

}  // namespace

const CommandKey* commandFor(int keyCode, int cursorColumn) {
    for (const CommandKey& command : commandKeys)
        if (command.keyCode == keyCode && columnMatches(command.column, cursorColumn))
            return &command;
    // A null pointer means the key has no row for this column, so test it before use.
    return nullptr;
}

}  // namespace diskmgr
