#include "configscreens/field_session.h"

#include "dos/bios_calls.h"
#include "dos/key_names.h"
#include "ui/field.h"
#include "ui/keys.h"

namespace configscreens {

void openField(const std::string& text, int row, int firstColumn, int lastColumn,
               int cursorPosition, int limit) {
    auto& f = ui::field;
    f.fieldText = text;
    f.fieldLimit = limit;
    f.fieldLength = static_cast<int>(text.size());
    f.fieldRow = row;
    f.fieldFirstColumn = firstColumn;
    f.fieldLastColumn = lastColumn;
    f.cursorPosition = cursorPosition;
    f.scrollStart = 1;
    f.cursorColumn = firstColumn + cursorPosition - 1;
    if (f.cursorColumn > lastColumn) {
        // A long starting text with the cursor after it: show its end, so
        // the cursor stands where typing goes in.
        f.scrollStart = f.cursorColumn - lastColumn + 1;
        f.cursorColumn = lastColumn;
    }
}

std::string withoutPadding(const std::string& text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

bool editUntilDone() {
    do {
        ui::editField();
    } while (ui::keys.fieldDone != 1);
    ui::field.fieldLimit = 0;  // the limit is this edit's only
    return ui::keys.keyCode == dos::keys::ascii::escape;
}

void parkCursor() {
    dos::setCursorPosition(1, 1);
    dos::hideCursor();
}

}  // namespace configscreens
