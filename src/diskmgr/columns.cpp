#include "diskmgr/columns.h"

#include <algorithm>

#include "config/configuration.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/formats.h"
#include "diskmgr/view_state.h"
#include "dos/bios_calls.h"
#include "ui/keys.h"
#include "ui/mouse_places.h"
#include "ui/video.h"

namespace diskmgr {

namespace {

constexpr int fileTextColumn = 28;
constexpr int fileLineWidth = 36;
constexpr int nameWidth = 14;
constexpr int dirTextColumn = 70;
constexpr int dirTextWidth = 11;
constexpr size_t longestDosName = 12;  // 8, a point and 3

std::string padded(std::string text, size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

int lastRowFor(int count, int windowEnd) {
    return count >= windowEnd ? lastListRow : lastListRow - (windowEnd - count);
}

// A name of 12 characters starts one column early, so it ends in column 80
// instead of running into the next row; the column before the others is
// blanked, in the colour of a cleared screen, in case such a name stood there.
void drawDirectoryLine(const std::string& name, int row) {
    const int attribute = config::screenAttributes.phoneMenuAttr;
    if (name.size() > static_cast<size_t>(dirTextWidth)) {
        ui::writeText(name.substr(0, longestDosName), row, dirTextColumn - 1, attribute);
        return;
    }
    ui::writeText(" ", row, dirTextColumn - 1, dos::textAttribute());
    ui::writeText(padded(name, dirTextWidth), row, dirTextColumn, attribute);
}

constexpr int lastScreenColumn = 80;

// The entry a click on `row` of a column stands for: the cursor goes to
// it. Its number names it for a second click: the index, negative in the
// directory column.
int selectEntry(int row, int cursorColumn, int windowEnd, int count) {
    const int index = row + windowEnd - lastListRow;
    if (index < 1 || index > count) return 0;
    ui::keys.keyCursorColumn = cursorColumn;
    ui::keys.keyCursorRow = row;
    return index;
}

int selectFile(int row) {
    return selectEntry(row, fileColumnCursor, view.fileWindowEnd, tables().fileCount);
}

int selectDirectory(int row) {
    return -selectEntry(row, dirColumnCursor, view.dirWindowEnd, tables().dirCount);
}

void pullCursorBack(int column, int lastRow) {
    if (ui::keys.keyCursorColumn == column && ui::keys.keyCursorRow > lastRow)
        ui::keys.keyCursorRow = lastRow;
}

}  // namespace

void drawDirectoryColumn() {
    int& end = view.dirWindowEnd;
    end = std::max(end, windowRows);
    for (int row = firstListRow; row <= lastListRow; ++row) {
        const int index = end - lastListRow + row;
        drawDirectoryLine(index <= tables().dirCount ? tables().dirNames[static_cast<size_t>(index)]
                                                     : std::string(),
                          row);
    }
    view.dirLastRow = lastRowFor(tables().dirCount, end);
    pullCursorBack(dirColumnCursor, view.dirLastRow);
}

void drawFileColumn() {
    int& end = view.fileWindowEnd;
    end = std::max(end, windowRows);
    for (int row = firstListRow; row <= lastListRow; ++row)
        drawFileLine(end - lastListRow + row, row);
    view.fileLastRow = lastRowFor(tables().fileCount, end);
    pullCursorBack(fileColumnCursor, view.fileLastRow);
}

void drawFileLine(int i, int r) {
    std::string line;
    if (i >= 1 && i <= tables().fileCount)
        line = padded(bareName(i), nameWidth) +
               formatSize(tables().fileSizes[static_cast<size_t>(i)]) + "   " + formatDate(i);
    ui::writeText(padded(line, fileLineWidth), r, fileTextColumn,
                  config::screenAttributes.menusAttr);
}

void clampCursorRow() {
    if (cursorInFileColumn())
        ui::keys.keyCursorRow = std::min(ui::keys.keyCursorRow, view.fileLastRow);
    else
        ui::keys.keyCursorRow = std::min(ui::keys.keyCursorRow, view.dirLastRow);
}

void addColumnPlaces() {
    const dos::BiosKey secondClick = dos::keys::f(2);
    for (int row = firstListRow; row <= lastListRow; ++row) {
        ui::addListRow(row, fileColumnCursor, fileTextColumn + fileLineWidth - 1, selectFile,
                       secondClick);
        // A name of 12 characters starts a column early; the row still ends at the screen's edge.
        ui::addListRow(row, dirColumnCursor, lastScreenColumn, selectDirectory, secondClick);
    }
}

bool cursorInFileColumn() {
    return ui::keys.keyCursorColumn == fileColumnCursor;
}

CursorColumn cursorColumn() {
    if (cursorInFileColumn())
        return {view.fileWindowEnd, view.fileLastRow, tables().fileCount, drawFileColumn};
    return {view.dirWindowEnd, view.dirLastRow, tables().dirCount, drawDirectoryColumn};
}

}  // namespace diskmgr
