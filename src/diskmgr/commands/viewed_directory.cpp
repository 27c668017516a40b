#include "diskmgr/commands/viewed_directory.h"

#include "diskmgr/commands/path_requests.h"
#include "diskmgr/view_state.h"

namespace diskmgr {

void enterViewedDirectory() {
    if (view.viewDirPath.empty()) return;
    if (view.viewDisk != view.entryDisk) selectDisk(view.viewDisk);
    changeDirectory("\\" + view.viewDirName);
}

void leaveViewedDirectory() {
    if (view.viewDirPath.empty()) return;
    changeDirectory("\\" + view.entryDirName);
    if (view.viewDisk != view.entryDisk) selectDisk(view.entryDisk);
}

}  // namespace diskmgr
