#pragma once
// F2 in the file column: the file under the cursor shown as text on the
// "FILE  LIST  SCREEN", twenty display lines of at most 80 characters a
// page, F2 or PgDn for the next page, F10 back to the disk manager, which
// then draws its screen again.

#include <array>
#include <string>

#include "state/records.h"

namespace diskmgr::commands {

constexpr int pageLineTotal = 20;
constexpr int displayLineWidth = 80;

struct ListViewer {
    std::string listFileName;  // viewDisk + bare name ("A:READ.ME"): opened, and shown on row 4
    std::array<std::string, pageLineTotal + 1> pageLines;  // 1-20; "" past the end of the file
    int pageLineCount = 0;                                 // lines gathered for the current page
    bool endFlag = false;  // a line was asked for and the file had none left
};
void resetListViewer();
inline ListViewer listViewer = state::registered<ListViewer>(resetListViewer);

void listCommand();
// Opens listFileName and forgets any rest of a line; 0 or the DOS error code.
int openListedFile();
// Fills pageLines 1-20, the clock refreshed after each line.
void readPage();
// The next display line, or "" with endFlag set.
std::string nextDisplayLine();
// pageLines 1-20 on rows 5-24 from column 1.
void showPage();

}  // namespace diskmgr::commands
