// The pages of the list viewer: gathering twenty display lines and showing them.

#include "config/configuration.h"
#include "diskmgr/commands/list_viewer.h"
#include "diskmgr/commands/text_lines.h"
#include "ui/clock.h"
#include "ui/video.h"

namespace diskmgr::commands {

// Gathers a page of display lines into listViewer and writes it to the screen. The file must be
// opened first, and readPage must run before showPage.
int openListedFile() {
    return openTextLines(listViewer.listFileName);
}

std::string nextDisplayLine() {
    std::string line;
    listViewer.endFlag = !nextTextLine(displayLineWidth, line);
    return line;
}

void readPage() {
    // Runs all twenty turns even past the end, so empty lines replace what the previous page left.
    for (int i = 1; i <= pageLineTotal; ++i) {
        listViewer.pageLines[static_cast<size_t>(i)] = nextDisplayLine();
        // pageLineCount is not reset here; the caller zeroes it before each page.
        if (!listViewer.endFlag) ++listViewer.pageLineCount;
        ui::refreshClock();
    }
}

void showPage() {
    const int attribute = config::screenAttributes.phoneMenuAttr;
    for (int i = 1; i <= pageLineTotal; ++i)
        ui::writeText(listViewer.pageLines[static_cast<size_t>(i)], 4 + i, 1, attribute);
}

void resetListViewer() {
    listViewer = ListViewer{};
}

}  // namespace diskmgr::commands
