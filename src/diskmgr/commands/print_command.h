#pragma once
// F4 in the file column: the file under the cursor printed as text on
// LPT1, in pages of up to 56 lines of 79 characters under a header with the
// date, the file's name and the page number. "Please Wait" blinks on row 3
// meanwhile; afterwards the disk manager reads keys again without drawing
// its screen anew.

#include <string>

#include "state/records.h"

namespace diskmgr::commands {

constexpr int linesPerPage = 56;

struct PrintJob {
    std::string printFileName;  // viewDisk + bare name: opened, and printed in every header
    int printLineWidth = 79;
    int pageNumber = 1;
    int lineOnPage = 1;    // 1 after a header; the page is full when it reaches 57
    bool endFlag = false;  // a line was asked for and the file had none left
};
void resetPrintJob();
inline PrintJob printJob = state::registered<PrintJob>(resetPrintJob);

void printCommand();
// The next printed line of at most printLineWidth characters, or "" with endFlag set.
std::string nextPrintLine();

}  // namespace diskmgr::commands
