#pragma once
// The site menu: a MENU.CNF that the administrator keeps for every user,
// torva/MENU.CNF in a directory of $XDG_CONFIG_DIRS (default /etc/xdg), the
// first one found winning. A first start copies it in place of the
// built-in defaults.

#include <filesystem>
#include <vector>

namespace menucnf {

// A site menu larger than this is not used (a MENU.CNF is 5,504 bytes).
inline constexpr size_t siteMenuLimit = 64 * 1024;

// Where to look, in order, for the value `xdgConfigDirs` (null: unset):
// torva/MENU.CNF under each absolute directory it lists; /etc/xdg when it
// is unset or empty. Relative entries count for nothing.
std::vector<std::filesystem::path> siteMenuPlaces(const char* xdgConfigDirs);

// For a first start: when a site menu is found and is a sound MENU.CNF,
// saves a copy of it as MENU.CNF in the current directory (the same bytes,
// through the save step, so with the user's own mode) and returns true.
// False when there is none, or when the one found cannot be read or is not
// sound: then menuCnf.siteMenuProblem says why in one line, and the runner
// is told (dos/replacement_report.h). A failed save throws dos::SaveFailed.
bool copySiteMenu();

}  // namespace menucnf
