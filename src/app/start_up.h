#pragma once
// The start of a run: a clean screen and program state, the phone program
// looked for, MENU.CNF loaded or created, the help pages on a first start.

namespace app {

void startUp();

}  // namespace app
