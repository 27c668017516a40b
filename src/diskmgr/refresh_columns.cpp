#include "diskmgr/refresh_columns.h"

#include "diskmgr/columns.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/scans.h"
#include "diskmgr/sort_files.h"
#include "diskmgr/view_state.h"
#include "dos/bios_calls.h"

namespace diskmgr {

namespace {

void hideCursorForScan() {
    dos::setCursorPosition(firstListRow, fileColumnCursor);
    dos::hideCursor();
}

}  // namespace

void refreshColumns() {
    // A directory scan moves the view to the root, so the file table no
    // longer lists it either; the scan reads the root's files as well.
    const bool rootScan = tables().dirCount == 0;
    if (rootScan) {
        tables().filesScanned = 0;
        hideCursorForScan();
        scanDirectories();
    }
    drawDirectoryColumn();
    if (tables().filesScanned == 0) {
        if (!rootScan) {
            hideCursorForScan();
            scanFiles();
        }
        tables().filesScanned = 1;
        view.resumeCursorRow = firstListRow;
        view.resumeCursorColumn =
            view.viewDirName.empty() && tables().dirCount > 1 ? dirColumnCursor : fileColumnCursor;
        sortFilesByName();
    }
    drawFileColumn();
}

}  // namespace diskmgr
