#include "app/main_screen.h"

#include "app/menu_state.h"
#include "config/configuration.h"
#include "configscreens/phone_program.h"
#include "dos/bios_calls.h"
#include "ui/clock.h"
#include "ui/furniture.h"
#include "ui/mouse_places.h"
#include "ui/video.h"

namespace app {

namespace {

void drawFunctionBox(int topRow, int leftColumn, int firstFunction, dos::BiosKey (*key)(int)) {
    for (int i = 1; i <= 10; ++i)
        ui::box.boxItems[i] = config::configuration.menuFunctions[firstFunction + i - 1].label;
    ui::box.boxAttr = config::screenAttributes.menusAttr;
    ui::box.boxKey = key;
    ui::drawMenuBox(topRow, leftColumn);
}

void drawPhoneBox() {
    int attr = config::screenAttributes.phoneMenuAttr;
    for (int i = 1; i <= 9; ++i) ui::box.boxItems[i] = config::configuration.phoneMenuLabels[i];
    ui::box.boxItems[10] = "FEATURES  ";
    ui::box.boxAttr = attr;
    ui::box.boxKey = dos::keys::altF;
    ui::drawMenuBox(13, 33);
    ui::writeText("Alt", 13, 40, attr);
    ui::writeText("VOICE", 12, 39, attr);
}

}  // namespace

void drawMainScreen() {
    const config::Configuration& c = config::configuration;
    dos::clearScreen();
    ui::clearPlaces();
    dos::setCursorPosition(1, 1);
    dos::hideCursor();
    if (config::screenAttributes.monitorMode == 0) dos::setTextColor(c.colorSlots[6], 0);

    ui::clockState.secondsNow = ui::secondsOfDay();
    menu.screenStartSeconds = ui::clockState.secondsNow;

    ui::drawTitles();
    ui::drawNotice();
    menu.noticeShown = true;
    if (menu.firstStart) ui::drawConfigureHint();
    drawFunctionBox(5, 4, 1, dos::keys::f);
    if (c.phoneMenuShown != "N" && !configscreens::phoneProgram.phoneProgramMissing) drawPhoneBox();
    if (c.ctrlMenuShown != "N") {
        drawFunctionBox(5, 61, 11, dos::keys::ctrlF);
        ui::writeText("Ctrl", 5, 69, config::screenAttributes.menusAttr);
    }
    ui::drawDate();
}

void resetMenuState() {
    menu = MenuState{};
}

}  // namespace app
