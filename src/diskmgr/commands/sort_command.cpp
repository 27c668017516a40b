#include "diskmgr/commands/sort_command.h"

#include "config/configuration.h"
#include "diskmgr/sort_files.h"
#include "dos/bios_calls.h"
#include "dos/key_names.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace diskmgr::commands {

namespace {

constexpr int escapeKey = dos::keys::ascii::escape;
constexpr int black = 0, lightGrey = 7, blinking = 16;

using Sort = void (*)();

// The sort a key chooses, or none.
Sort sortFor(const std::string& key) {
    if (key.size() != 1) return nullptr;
    switch (key[0]) {
        case 'n':
        case 'N':
            return sortFilesByName;
        case 'e':
        case 'E':
            return sortFilesByExtension;
        case 's':
        case 'S':
            return sortFilesBySize;
        case 'd':
        case 'D':
            return sortFilesByDate;
        default:
            return nullptr;
    }
}

}  // namespace

void sortCommand() {
    ui::writeText("Select Field: Name,Ext,Size,Date (1st letter)", 3, 25,
                  config::screenAttributes.instructionsAttr);
    Sort sort = nullptr;
    // The answer is a letter typed: no click stands for one meanwhile.
    ui::keys.takeClicks = 0;
    for (;;) {
        ui::readKey();
        if (ui::keys.keyText.size() == 1 && ui::keys.keyCode == escapeKey) break;
        sort = sortFor(ui::keys.keyText);
        if (sort != nullptr) break;
    }
    ui::keys.takeClicks = 1;
    if (sort != nullptr) {
        // Black on light grey, blinking (attribute F0h), at the text cursor.
        dos::setTextColor(black + blinking, lightGrey);
        dos::setCursorPosition(3, 70);
        dos::consoleWrite("Sorting\r\n");
        sort();
    }
    dos::setTextColor(lightGrey, black);
}

}  // namespace diskmgr::commands
