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

namespace scancode = dos::keys::scancode;

constexpr int keyBarKeys = 9;  // F1 to F9 carry labels

void leave() {}

constexpr CommandKey commandKeys[] = {
    {scancode::home, InColumn::Either, "", moveHome, Afterwards::KeyLoop},
    {scancode::up, InColumn::Either, "", moveUp, Afterwards::KeyLoop},
    {scancode::pageUp, InColumn::Either, "", movePageUp, Afterwards::KeyLoop},
    {scancode::left, InColumn::Either, "", moveLeft, Afterwards::KeyLoop},
    {scancode::right, InColumn::Either, "", moveRight, Afterwards::KeyLoop},
    {scancode::end, InColumn::Either, "", moveEnd, Afterwards::KeyLoop},
    {scancode::down, InColumn::Either, "", moveDown, Afterwards::KeyLoop},
    {scancode::pageDown, InColumn::Either, "", movePageDown, Afterwards::KeyLoop},
    {scancode::f(2), InColumn::Files, "List", commands::listCommand, Afterwards::Redraw},
    {scancode::f(2), InColumn::Directories, "List", openDirectory, Afterwards::Redraw},
    {scancode::f(3), InColumn::Either, "Rename", commands::renameCommand, Afterwards::Redraw},
    {scancode::f(4), InColumn::Either, "Print", commands::printCommand, Afterwards::KeyLoop},
    {scancode::f(5), InColumn::Either, "Disk", commands::changeDiskCommand, Afterwards::Redraw},
    {scancode::f(6), InColumn::Either, "Sort", commands::sortCommand, Afterwards::Redraw},
    {scancode::f(7), InColumn::Either, "Delete", commands::deleteCommand, Afterwards::Redraw},
    {scancode::f(8), InColumn::Either, "Copy", commands::copyCommand, Afterwards::Redraw},
    {scancode::f(10), InColumn::Either, "", leave, Afterwards::Leave},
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

void drawCommandKeyBar() {
    for (const CommandKey& command : commandKeys)
        for (int n = 1; n <= keyBarKeys; ++n)
            if (command.keyCode == scancode::f(n) && *command.label != '\0')
                ui::box.boxItems[static_cast<size_t>(n)] = command.label;
    ui::drawKeyBar();
}

}  // namespace diskmgr::screen
