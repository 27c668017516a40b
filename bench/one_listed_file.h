#pragma once
// For the benchmarks of the disk manager's commands: the state a scan of
// C:\ leaves behind when it lists one file, with the cursor on that file.

#include <string>

#include "app/program_state.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"
#include "ui/keys.h"

namespace bench {

inline void listOneFile(const std::string& name) {
    app::resetProgramState();
    auto& v = diskmgr::view;
    v.viewDisk = v.entryDisk = "C:";
    auto& t = diskmgr::tables();
    t.fileNames[1] = name + std::string(13 - name.size(), '\0');
    t.fileNameEnds[1] = static_cast<int>(name.size()) + 1;
    t.fileCount = 1;
    t.filesScanned = 1;
    ui::keys.keyCursorColumn = diskmgr::fileColumnCursor;
    ui::keys.keyCursorRow = 5;
}

}  // namespace bench
