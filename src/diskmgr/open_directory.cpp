/*
 * Turns the directory entry under the cursor into the viewed path and marks the file table stale,
 * so that the next refreshColumns scans it.
 */
#include "diskmgr/open_directory.h"

#include "diskmgr/columns.h"
#include "diskmgr/cursor_entry.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"

namespace diskmgr {

void openDirectory() {
    const int index = directoryUnderCursor();
    if (index == 0) return;
    if (index == 1) {
        view.viewDirPath = "\\";
        view.viewDirName = "";
    } else {
        view.viewDirName = tables().dirNames[static_cast<size_t>(index)];
        // Both backslashes are needed, as startSearch appends "*.*" directly: "\DOS\" gives
        // "\DOS\*.*".
        view.viewDirPath = "\\" + view.viewDirName + "\\";
    }
    tables().filesScanned = 0;
    view.fileWindowEnd = windowRows;
}

}  // namespace diskmgr
