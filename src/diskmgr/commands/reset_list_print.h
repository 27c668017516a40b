#pragma once
// The list viewer's and the print command's state back to its start value.

namespace diskmgr::commands {

void resetListAndPrint();

}  // namespace diskmgr::commands
