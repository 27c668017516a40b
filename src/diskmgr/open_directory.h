#pragma once
// F2 in the directory column: the directory under the cursor becomes the
// viewed one (the blank first entry stands for the root). Only the view
// changes, not the DOS current directory; the redraw that follows reads
// the new directory's files.

namespace diskmgr {

void openDirectory();

}  // namespace diskmgr
