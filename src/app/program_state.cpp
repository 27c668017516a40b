#include "app/program_state.h"

#include "app/menu_state.h"
#include "config/configuration.h"
#include "configscreens/reset_config_screens.h"
#include "diskmgr/commands/reset_list_print.h"
#include "diskmgr/view_state.h"
#include "dos/bios_calls.h"
#include "dos/dos_registers.h"
#include "menucnf/menu_cnf.h"
#include "ui/clock.h"
#include "ui/field.h"
#include "ui/furniture.h"
#include "ui/keys.h"
#include "ui/mouse_places.h"

namespace app {

void resetProgramState() {
    dos::resetRegisters();
    dos::resetConsole();
    ui::resetKeys();
    ui::resetField();
    ui::resetClock();
    ui::resetFurniture();
    ui::resetMouse();
    config::resetConfiguration();
    menucnf::resetMenuCnf();
    configscreens::resetConfigScreens();
    diskmgr::resetViewState();
    diskmgr::resetListAndPrint();
    resetMenuState();
}

}  // namespace app
