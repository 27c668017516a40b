#include "diskmgr/screen/disk_manager_screen.h"

#include "config/configuration.h"
#include "diskmgr/columns.h"
#include "diskmgr/disk_status.h"
#include "diskmgr/long_name_rows.h"
#include "diskmgr/refresh_columns.h"
#include "diskmgr/screen/command_table.h"
#include "diskmgr/view_state.h"
#include "dos/bios_calls.h"
#include "dos/key_names.h"
#include "ui/clock.h"
#include "ui/keys.h"
#include "ui/mouse_places.h"
#include "ui/video.h"

namespace diskmgr::screen {

namespace {

// "Files" at columns 32 to 36, "Directories" at 68 to 78.
const std::string headingLine =
    "  Current Status" + std::string(15, ' ') + "Files" + std::string(31, ' ') + "Directories";

// Runs keys until one asks for a redraw or for leaving.
Afterwards runKeys() {
    for (;;) {
        view.resumeCursorRow = ui::keys.keyCursorRow;
        view.resumeCursorColumn = ui::keys.keyCursorColumn;
        ui::readKey();  // shows the block cursor; returns at once without a key
        if (!ui::keys.biosKey) {
            // A click puts the cursor on an entry without a key.
            if (ui::keys.keyCursorRow != view.resumeCursorRow ||
                ui::keys.keyCursorColumn != view.resumeCursorColumn)
                drawLongNameRows();
            continue;
        }
        const CommandKey* command = commandFor(*ui::keys.biosKey, ui::keys.keyCursorColumn);
        if (command == nullptr) continue;
        command->action();
        if (command->afterwards != Afterwards::KeyLoop) return command->afterwards;
        drawLongNameRows();
    }
}

}  // namespace

void drawDiskManagerScreen() {
    const config::ScreenAttributes& a = config::screenAttributes;
    dos::clearScreen();
    ui::clearPlaces();
    ui::writeText("GALLIVORNDESKMAT DISK MANAGEMENT SCREEN", 1, 20, a.noticeAttr);
    ui::drawDate();
    ui::writeText(config::configuration.titleLines[1], 2, 28, a.primaryTitleAttr);
    ui::writeText(headingLine, 4, 1, a.headingsAttr);
    refreshColumns();
    addColumnPlaces();
    drawStatusBlock();
    drawCommandKeyBar();
    // The wheel moves the cursor as the arrow keys do.
    ui::setWheelKeys(dos::keys::up, dos::keys::down);
    // Not checked against the entries: after the last entry went, the cursor
    // may stand on an empty row until a movement key pulls it back.
    ui::keys.keyCursorColumn = view.resumeCursorColumn;
    ui::keys.keyCursorRow = view.resumeCursorRow;
    drawLongNameRows();
}

void diskManagerScreen() {
    do {
        drawDiskManagerScreen();
    } while (runKeys() == Afterwards::Redraw);
}

}  // namespace diskmgr::screen
