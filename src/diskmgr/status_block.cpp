/*
 * Turns the kept view state and the file count into the labelled lines of the status block; it
 * reads no DOS facts itself, so the view must be up to date before drawing.
 */
#include "diskmgr/status_block.h"

#include <cmath>

#include "config/configuration.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/format_size.h"
#include "diskmgr/view_state.h"
#include "ui/video.h"

namespace diskmgr {

std::string releaseText() {
    // Rounding absorbs the binary error of values such as 2.11, giving 211.
    const long hundredths = std::lround(view.dosRelease * 100);
    std::string text = std::to_string(hundredths / 100);
    // Adding 100 keeps a leading zero: 3 becomes "103", then "03".
    std::string minor = std::to_string(100 + hundredths % 100).substr(1);
    while (!minor.empty() && minor.back() == '0') minor.pop_back();
    if (!minor.empty()) text += "." + minor;
    return text;
}

void drawStatusBlock() {
    const int attribute = config::screenAttributes.secondTitleAttr;
    // Every label ends in column 13; numbers carry one leading blank.
    ui::writeText("Release:  " + releaseText(), 5, 5, attribute);
    // Only the letter is shown, without the colon.
    ui::writeText("Disk: " + view.viewDisk.substr(0, 1), 6, 8, attribute);
    ui::writeText("Directory: " + view.viewDirName, 7, 3, attribute);
    ui::writeText("Dir Space: " + formatSize(view.dirSpace), 8, 3, attribute);
    ui::writeText("Free Space: " + formatSize(view.freeSpace), 9, 2, attribute);
    ui::writeText("Files:  " + std::to_string(tables.fileCount), 10, 7, attribute);
}

}  // namespace diskmgr
