#include "diskmgr/long_name_rows.h"

#include <string>

#include "config/configuration.h"
#include "diskmgr/cursor_entry.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"
#include "dos/bios_calls.h"
#include "doscall/long_path_name.h"
#include "ui/video.h"

namespace diskmgr {

namespace {

constexpr int titleRow = 12;
constexpr int firstNameRow = 13;
constexpr int lastNameRow = 23;
constexpr int rowsColumn = 2;
constexpr size_t rowWidth = 24;

// The entry under the cursor: its DOS path, the name its column shows and
// the column's attribute. False on a row without one, and on the root
// entry, which has no name.
bool entryUnderCursor(std::string& path, std::string& shown, int& attribute) {
    const config::ScreenAttributes& a = config::screenAttributes;
    if (const int file = fileUnderCursor()) {
        shown = bareName(file);
        path = view.viewDisk + view.viewDirPath + shown;
        attribute = a.menusAttr;
        return true;
    }
    const int directory = directoryUnderCursor();
    if (directory <= 1) return false;
    shown = tables().dirNames[static_cast<size_t>(directory)];
    path = view.viewDisk + "\\" + shown;
    attribute = a.phoneMenuAttr;
    return true;
}

// `text` at the start of a row of the rows' width, the rest blank.
void writeRow(int row, const std::string& text, int attribute) {
    const int blank = dos::textAttribute();
    ui::writeText(text, row, rowsColumn, attribute);
    if (text.size() < rowWidth)
        ui::writeText(std::string(rowWidth - text.size(), ' '), row,
                      rowsColumn + static_cast<int>(text.size()), blank);
}

}  // namespace

void drawLongNameRows() {
    std::string path, shown, longName;
    int attribute = 0;
    if (entryUnderCursor(path, shown, attribute)) doscall::readLongName(path, longName);
    if (longName == shown) longName.clear();
    writeRow(titleRow,
             longName.empty() ? "" : "Long Name:", config::screenAttributes.secondTitleAttr);
    for (int row = firstNameRow; row <= lastNameRow; ++row) {
        const size_t from = static_cast<size_t>(row - firstNameRow) * rowWidth;
        writeRow(row, from < longName.size() ? longName.substr(from, rowWidth) : "", attribute);
    }
}

}  // namespace diskmgr
