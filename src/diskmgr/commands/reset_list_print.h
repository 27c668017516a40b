#pragma once
// The list viewer's and the print command's state back to its start value.

namespace diskmgr {

void resetListAndPrint();

}  // namespace diskmgr
