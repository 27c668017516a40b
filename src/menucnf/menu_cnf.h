#pragma once
// MENU.CNF in the current directory: reading it into the configuration and
// writing the configuration back.

#include "state/records.h"

namespace menucnf {

struct MenuCnfState {
    // The last load found a MENU.CNF written by a later version: the run
    // goes by the defaults, and the file is left as it is until the user
    // saves from the configuration screen.
    bool laterVersion = false;
    // Why this start did not copy the site menu it found (site_menu.h);
    // empty when it did, or found none.
    std::string siteMenuProblem;
};
void resetMenuCnf();
inline MenuCnfState menuCnf = state::registered<MenuCnfState>(resetMenuCnf);

// False when there is no usable MENU.CNF (missing, too short for record 1,
// or of a later version).
bool loadConfiguration();
// Writes records 1-43 in one step, keeping every byte after record 43, the
// file's mode and owner and a link to it. Throws dos::SaveFailed (a
// FatalError) and leaves the old file as it was.
void saveConfiguration();

}  // namespace menucnf
