#include "diskmgr/command_table.h"

#include <iterator>

#include "diskmgr/commands/sort_command.h"
#include "diskmgr/cursor_moves.h"
#include "diskmgr/open_directory.h"
#include "diskmgr/view_state.h"

namespace diskmgr {

namespace {

// The commands still to come do nothing yet, and nothing is redrawn.
void notYet() {}
void leave() {}

constexpr CommandKey commandKeys[] = {
    {71, InColumn::Either, moveHome, Afterwards::KeyLoop},
    {72, InColumn::Either, moveUp, Afterwards::KeyLoop},
    {73, InColumn::Either, movePageUp, Afterwards::KeyLoop},
    {75, InColumn::Either, moveLeft, Afterwards::KeyLoop},
    {77, InColumn::Either, moveRight, Afterwards::KeyLoop},
    {79, InColumn::Either, moveEnd, Afterwards::KeyLoop},
    {80, InColumn::Either, moveDown, Afterwards::KeyLoop},
    {81, InColumn::Either, movePageDown, Afterwards::KeyLoop},
    {60, InColumn::Files, notYet, Afterwards::KeyLoop},  // F2 List: listCommand, Redraw
    {60, InColumn::Directories, openDirectory, Afterwards::Redraw},
    {61, InColumn::Either, notYet, Afterwards::KeyLoop},  // F3 Rename: renameCommand, Redraw
    {62, InColumn::Either, notYet, Afterwards::KeyLoop},  // F4 Print: printCommand, KeyLoop
    {63, InColumn::Either, notYet, Afterwards::KeyLoop},  // F5 Disk: changeDiskCommand, Redraw
    {64, InColumn::Either, sortCommand, Afterwards::Redraw},
    {65, InColumn::Either, notYet, Afterwards::KeyLoop},  // F7 Delete: deleteCommand, Redraw
    {66, InColumn::Either, notYet, Afterwards::KeyLoop},  // F8 Copy: copyCommand, Redraw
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
    return true;
}

}  // namespace

const CommandKey* commandFor(int keyCode, int cursorColumn) {
    for (const CommandKey& command : commandKeys)
        if (command.keyCode == keyCode && columnMatches(command.column, cursorColumn))
            return &command;
    return nullptr;
}

}  // namespace diskmgr
