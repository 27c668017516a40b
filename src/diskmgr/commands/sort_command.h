#pragma once
// F6 on the disk manager screen: the question which key to sort by, and the
// sort of the whole file table by it. The screen is drawn anew afterwards.

namespace diskmgr::commands {

// N, E, S or D (either case) sorts by name, extension, size or date, with
// the blinking "Sorting" on the message line meanwhile; Esc ends without
// sorting; any other key leaves the question standing.
void sortCommand();

}  // namespace diskmgr::commands
