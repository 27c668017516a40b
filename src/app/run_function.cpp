#include "app/run_function.h"

#include "app/help_pages.h"
#include "app/leave_screen.h"
#include "app/main_screen.h"
#include "app/menu_state.h"
#include "app/next_bat.h"
#include "config/configuration.h"
#include "diskmgr/screen/run_disk_manager.h"
#include "dos/bios_calls.h"

namespace app {

FunctionOutcome runFunction() {
    const config::MenuFunction& function = config::configuration.menuFunctions[menu.functionNumber];
    const std::string& first = function.commands[1];
    // Blanks alone (a line cleared on the detail screen) are an empty line.
    if (first.find_first_not_of(' ') == std::string::npos) return FunctionOutcome::Stay;

    if (first[0] == '@') {
        char which = first.size() > 1 ? first[1] : '\0';
        if (which == 'D' || which == 'd') {
            diskmgr::screen::runDiskManager();
            drawMainScreen();
        } else if (which == 'H' || which == 'h') {
            showHelpPages();
            drawMainScreen();
        }
        return FunctionOutcome::Stay;
    }

    dos::clearScreen();
    writeNextBat(function);
    endProgram();
    return FunctionOutcome::ProgramEnds;
}

}  // namespace app
