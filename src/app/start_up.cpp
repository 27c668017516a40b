#include "app/start_up.h"

#include "app/help_pages.h"
#include "app/menu_state.h"
#include "config/configuration.h"
#include "configscreens/phone_program.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"
#include "dos/bios_calls.h"
#include "dos/dos_registers.h"
#include "doscall/file_exists.h"
#include "menucnf/menu_cnf.h"
#include "menucnf/site_menu.h"
#include "ui/clock.h"
#include "ui/field.h"
#include "ui/keys.h"

namespace app {

void startUp() {
    dos::clearScreen();
    dos::resetRegisters();
    diskmgr::view.viewDisk.clear();
    diskmgr::forgetEntryTables();
    ui::clockState.lastTimeShown.clear();
    ui::keys.showKeyCursor = 1;

    ui::field.fieldText = "DIALO.EXE";
    doscall::fileExists();
    configscreens::phoneProgram.phoneProgramMissing = ui::keys.keyText != "Y";

    menu.firstStart = false;
    if (!menucnf::loadConfiguration()) {
        // A later version's file stays as it is until the user saves over it.
        const bool keepFile = menucnf::menuCnf.laterVersion;
        // Without a MENU.CNF of its own the user starts from the site menu, if any.
        if (keepFile || !menucnf::copySiteMenu() || !menucnf::loadConfiguration()) {
            config::applyDefaults();
            if (!keepFile) menucnf::saveConfiguration();
        }
        menu.firstStart = true;
    }
    if (menu.firstStart) showHelpPages();
}

}  // namespace app
