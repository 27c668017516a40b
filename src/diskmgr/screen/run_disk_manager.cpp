/*
 * Prepares the view for a visit to the disk manager, then runs its screen until the user leaves.
 * The viewed disk and directory are kept between visits, while the DOS facts are read anew.
 */
#include "diskmgr/screen/run_disk_manager.h"

#include "diskmgr/columns.h"
#include "diskmgr/disk_status.h"
#include "diskmgr/screen/disk_manager_screen.h"
#include "diskmgr/view_state.h"
#include "dos/bios_calls.h"

namespace diskmgr::screen {

void runDiskManager() {
    dos::clearScreen();
    readDosRelease();
    // Taken before viewDisk is filled below, as an empty viewDisk is what marks the first visit.
    const bool firstEntry = view.viewDisk.empty();
    // The default drive (0) and its current directory.
    view.entryDirName = readCurrentDirectory(0);
    view.entryDisk = readCurrentDisk();
    if (firstEntry) {
        view.viewDirName = view.entryDirName;
        view.viewDirPath = view.viewDirName.empty() ? "" : "\\" + view.viewDirName + "\\";
        view.viewDisk = view.entryDisk;
        view.fileWindowEnd = windowRows;
        view.dirWindowEnd = windowRows;
    }
    view.resumeCursorRow = firstListRow;
    view.resumeCursorColumn = dirColumnCursor;
    // Needs viewDisk, so it follows the first visit's setup.
    readFreeSpace();
    diskManagerScreen();
}

}  // namespace diskmgr::screen
