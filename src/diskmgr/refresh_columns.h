#pragma once
// Part of every full draw of the disk manager: builds whatever table is
// missing and draws both columns.

namespace diskmgr {

// dirCount 0: the directory table is built again and the view moves to the
// root, whose files are read in the same pass. filesScanned 0: the file
// table of the viewed place is read again, sorted by name, and the cursor
// goes to row 5 (of the directory column when the root with subdirectories
// is viewed, else of the file column).
void refreshColumns();

}  // namespace diskmgr
