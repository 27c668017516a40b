#include "configscreens/color_screen.h"

#include "config/configuration.h"
#include "configscreens/color_number.h"
#include "configscreens/config_screen.h"
#include "configscreens/field_session.h"
#include "configscreens/screen_key.h"
#include "dos/bios_calls.h"
#include "dos/key_names.h"
#include "ui/clock.h"
#include "ui/field.h"
#include "ui/furniture.h"
#include "ui/keys.h"
#include "ui/mouse_places.h"
#include "ui/video.h"

namespace configscreens {

namespace scancode = dos::keys::scancode;

const std::array<std::string, 16> colorNames = {
    "",         "Blue    ", "Green   ", "Cyan    ", "Red     ", "Magenta ", "Brown   ", "White   ",
    "Gray    ", "Lt Blue ", "Lt Gren",  "Lt Cyan",  "Lt Red ",  "Lt Magt",  "Yellow ",  "Hi Lite",
};

const std::array<std::string, 8> colorSlotNames = {
    "Primary Title", "Second Title",  "Third Title",  "Menus",
    "Phone Menu",    "Time and Date", "Instructions", "Headings",
};

namespace {

const std::array<std::string, 5> instructions = {
    "To change the color of any of the", "printed descriptions, move the   ",
    "curser to the appropriate line   ", "Type the number of the color     ",
    "shown above and press return.    ",
};

// The attribute each slot feeds.
int slotAttr(int slot) {
    const auto& a = config::screenAttributes;
    const int attrs[8] = {a.primaryTitleAttr, a.secondTitleAttr, a.thirdTitleAttr,
                          a.menusAttr,        a.phoneMenuAttr,   a.timeDateAttr,
                          a.instructionsAttr, a.headingsAttr};
    return attrs[slot];
}

constexpr int firstSlotRow = 10;
constexpr int slotColumn = 6;
constexpr int selectionColumn = 4;

// A click on a slot's name selects the slot.
int selectClickedSlot(int row) {
    colorScreen.selectedSlot = row - firstSlotRow;
    ui::keys.keyCursorRow = row;
    return row;
}

void addSlotPlaces() {
    for (int slot = 0; slot < 8; ++slot)
        ui::addListRow(slot + firstSlotRow, selectionColumn,
                       slotColumn + static_cast<int>(colorSlotNames[slot].size()) - 1,
                       selectClickedSlot, 0);
}

void drawKeyBarOnly() {
    for (auto& item : ui::box.boxItems) item.clear();
    ui::drawKeyBar();
}

void drawColorTable() {
    for (int n = 1; n <= 15; ++n) {
        dos::setTextColor(n, 0);
        dos::consoleWrite(" " + std::to_string(n) + " " + colorNames[n]);
        dos::consoleWrite(n % 5 == 0 ? "\r\n" : "    ");
    }
}

void enterColorNumber(const std::string& typed) {
    const int slot = colorScreen.selectedSlot;
    ui::writeText(colorSlotNames[slot] + ": ", 3, 35, config::screenAttributes.instructionsAttr);
    openField(typed, 3, 48, 80, 2);
    editUntilDone();  // Esc takes the number as Enter does
    if (auto number = colorNumberOf(ui::field.fieldText)) {
        config::configuration.colorSlots[slot] = static_cast<int16_t>(*number);
        configScreen.configChanged = 1;
    }
    ui::clearMessageLine();
    config::deriveColorAttributes();
}

}  // namespace

void drawColorScreen() {
    const auto& a = config::screenAttributes;
    dos::clearScreen();
    ui::clearPlaces();
    ui::writeText("COLOR  CHOICE  SCREEN", 1, 28, a.noticeAttr);
    ui::drawDate();
    ui::writeText(std::string(79, ' '), 4, 1, a.headingsAttr);
    drawKeyBarOnly();
    dos::setCursorPosition(5, 1);
    dos::hideCursor();
    drawColorTable();
}

void drawColorSlots() {
    for (int slot = 0; slot < 8; ++slot)
        ui::writeText(colorSlotNames[slot], slot + firstSlotRow, slotColumn, slotAttr(slot));
    addSlotPlaces();
    for (int i = 0; i < 5; ++i)
        ui::writeText(instructions[i], i + 10, 41, config::screenAttributes.instructionsAttr);
}

void runColorScreen() {
    drawColorScreen();
    colorScreen.selectedSlot = 0;
    for (;;) {
        drawColorSlots();
        ui::drawDate();
        drawKeyBarOnly();
        ui::keys.keyCursorRow = colorScreen.selectedSlot + firstSlotRow;
        ui::keys.keyCursorColumn = selectionColumn;
        for (;;) {
            const auto [code, extended] = waitForScreenKey();
            if (!extended) {
                if (code != 0) continue;
                enterColorNumber(ui::keys.keyText);
                break;
            }
            int& slot = colorScreen.selectedSlot;
            if (code == scancode::f(10)) {
                // Console output from here on in the Instructions colour. A
                // code from a foreign MENU.CNF may be out of range: colour
                // and blink bit only.
                dos::setTextColor(config::configuration.colorSlots[6] & 31, 0);
                return;
            }
            if (code == scancode::up && slot > 0) --slot;
            if (code == scancode::down && slot < 7) ++slot;
            if (code == scancode::home) slot = 0;
            if (code == scancode::end) slot = 7;
            ui::keys.keyCursorRow = slot + firstSlotRow;
        }
    }
}

void resetColorScreen() {
    colorScreen = ColorScreenState{};
}

}  // namespace configscreens
