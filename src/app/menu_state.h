#pragma once
// The main menu's own state for the current run; none of it is stored in MENU.CNF.

#include "state/records.h"

namespace app {

struct MenuState {
    bool firstStart = false;      // MENU.CNF had to be created at this start
    int functionNumber = 0;       // 1-20: the menu function chosen last
    int featureNumber = 0;        // 1-9: the Alt-F key chosen last
    long screenStartSeconds = 0;  // seconds since midnight when the main screen was drawn
    bool noticeShown = false;     // the notice line stands on row 1 of the main screen
};
void resetMenuState();
inline MenuState menu = state::registered<MenuState>(resetMenuState);

}  // namespace app
