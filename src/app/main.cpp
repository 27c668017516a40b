// torva: the menu, started in its directory (MENU.CNF, NEXT.BAT there).
// No command-line arguments are read.

#include "app/run_torva.h"
#include "pc/pc.h"
#include "pc/terminal/terminal.h"

int main() {
    return pc::terminal::runOnTerminal("torva", pc::booted(app::runTorva));
}
