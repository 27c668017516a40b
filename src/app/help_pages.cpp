#include "app/help_pages.h"

#include <initializer_list>

#include "config/configuration.h"
#include "dos/bios_calls.h"
#include "ui/mouse_places.h"
#include "ui/video.h"

namespace app {

namespace {

std::array<std::string, 49> padded(std::initializer_list<const char*> lines) {
    std::array<std::string, 49> out;
    int n = 1;
    for (const char* line : lines) {
        out[n] = line;
        out[n].resize(helpLineWidth, ' ');
        ++n;
    }
    for (; n <= 48; ++n) out[n] = std::string(helpLineWidth, ' ');
    return out;
}

// Waits for any key, ordinary or extended, or a click anywhere, and drops
// it. The clock is not kept running here: the help pages show no clock.
void waitForAnyKey() {
    while (!dos::pollBiosKey() && !ui::mouseKey(ui::Clicks::onKeys)) {
    }
}

// Every cell of the screen stands for a key, any key.
void clickAnywhere() {
    ui::startMouse();
    ui::clearPlaces();
    for (int row = 1; row <= 25; ++row) ui::addPlace(row, 1, 80, dos::keys::enter);
}

void showPage(int page) {
    int attr = config::screenAttributes.primaryTitleAttr;
    for (int k = 1; k <= 24; ++k) ui::writeText(helpLines[(page - 1) * 24 + k], k + 1, 10, attr);
}

}  // namespace

const std::array<std::string, 49> helpLines = padded({
    // Page 1.
    "KESTRELBOUND GALLIVORNDESKMAT - Version 2.1 - HELP Screen",
    "",
    "TORVA is designed to ease the effort of using programs on",
    "a hard disk system.  The main screen consists of menus",
    "that are activated by pressing any of the function keys.",
    "These menus may be configured any way you would like by",
    "pressing Ctrl Home and then the function key.  One of the",
    "keys has been set up to go to a second menu that allows",
    "you to view all the files and directories on your machine",
    "This is called the Disk Manager.",
    "",
    "You may copy TORVA and pass it on to others, as long as",
    "these help pages go with it unchanged.",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "Press any key to go to next page",
    // Page 2.
    "KESTRELBOUND GALLIVORNDESKMAT -    Page  2   - HELP Screen",
    "",
    "This program is designed to be used in a batch file.  The",
    "file could be called SIGNON.BAT. It could be set up as",
    "follows:",
    "        Line 1    CD \\MENU",
    "        Line 1    TORVA",
    "        Line 2    NEXT",
    "",
    "You may also wish to change disks or execute some other",
    "program to track how much time you are in a given program.",
    "",
    "",
    "",
    "",
    "",
    "",
    "Questions and suggestions about TORVA are welcome.",
    "",
    "",
    "",
    "",
    "",
    "Press any key to return",
});

void showHelpPages() {
    dos::clearScreen();
    clickAnywhere();
    showPage(1);
    waitForAnyKey();
    // Every line is the full 58 columns wide, so page 2 covers page 1 without a clear.
    showPage(2);
    waitForAnyKey();
}

}  // namespace app
