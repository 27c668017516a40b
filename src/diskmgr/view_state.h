#pragma once
// What the disk manager keeps from one visit to the next within a run: the
// viewed disk and directory, the entry disk and directory, the totals shown
// in the status block, the window ends of the two columns and where the
// cursor goes after a redraw. The block cursor itself is ui::keys'
// keyCursorRow and keyCursorColumn (26 the file column, 68 the directory column).

#include <string>

#include "state/records.h"

namespace diskmgr {

constexpr int fileColumnCursor = 26;
constexpr int dirColumnCursor = 68;

struct ViewState {
    double dosRelease = 0;     // major + minor / 100
    std::string viewDisk;      // "C:"; empty at program start
    std::string viewDirName;   // shown after "Directory: "; empty for the root
    std::string viewDirPath;   // "\NAME\" for a subdirectory, "\" or "" for the root
    std::string entryDirName;  // the DOS current directory at entry
    std::string entryDisk;     // the default drive at entry
    double dirSpace = 0;       // the sizes of the listed files
    double freeSpace = 0;      // free bytes on viewDisk
    int fileWindowEnd = 20, dirWindowEnd = 20;  // index of the entry on row 24
    int fileLastRow = 4, dirLastRow = 4;        // the last row holding an entry
    int resumeCursorRow = 5, resumeCursorColumn = dirColumnCursor;
};
// Program start: no disk viewed, no table built (see entry_tables.h).
void resetViewState();
inline ViewState view = state::registered<ViewState>(resetViewState);

}  // namespace diskmgr
