#pragma once
// The entry under the block cursor: the one at keyCursorRow in the column
// keyCursorColumn names, index keyCursorRow + window end - 24.

namespace diskmgr {

// The index in the file table, or 0 when the cursor is not in the file
// column or stands on a row without a file.
int fileUnderCursor();
// The index in the directory table, or 0 when the cursor is not in the
// directory column or stands on a row without a directory.
int directoryUnderCursor();

}  // namespace diskmgr
