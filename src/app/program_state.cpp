#include "app/program_state.h"

#include "app/menu_state.h"
#include "config/configuration.h"
#include "configscreens/color_screen.h"
#include "configscreens/config_screen.h"
#include "configscreens/detail_editor.h"
#include "configscreens/phone_program.h"
#include "diskmgr/commands/list_viewer.h"
#include "diskmgr/commands/print_command.h"
#include "diskmgr/commands/printer_port.h"
#include "diskmgr/commands/text_file.h"
#include "diskmgr/commands/text_lines.h"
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
    configscreens::configScreen = {};
    configscreens::detailEditor = {};
    configscreens::colorScreen = {};
    configscreens::phoneProgram = {};
    diskmgr::resetViewState();
    // The list viewer and the print command, and the file and printer they read and write.
    diskmgr::commands::resetTextFile();
    diskmgr::commands::resetTextLines();
    diskmgr::commands::resetListViewer();
    diskmgr::commands::resetPrintJob();
    diskmgr::commands::resetPrinterPort();
    resetMenuState();
}

}  // namespace app
