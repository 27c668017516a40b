#include "ui/field.h"

#include <algorithm>

#include "config/configuration.h"
#include "dos/bios_calls.h"
#include "dos/key_names.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace ui {

namespace {

constexpr int backspaceKey = dos::keys::ascii::backspace;
constexpr int homeKey = dos::keys::scancode::home;
constexpr int leftKey = dos::keys::scancode::left;
constexpr int rightKey = dos::keys::scancode::right;
constexpr int endKey = dos::keys::scancode::end;
constexpr int deleteKey = dos::keys::scancode::del;
constexpr int lastColumn = 80;

// The editing cursor: the lower four lines of the character cell.
void placeEditingCursor() {
    int bottom = config::screenAttributes.cursorBottomLine;
    dos::setCursorPosition(field.fieldRow, field.cursorColumn);
    dos::setCursorShape(bottom - 3, bottom);
}

// The text index (0-based) of the cursor, kept inside the text and one past it.
size_t cursorIndex() {
    return static_cast<size_t>(std::clamp(field.cursorPosition, 1, field.fieldLength + 1) - 1);
}

void deleteAtCursor() {
    if (field.cursorPosition < 1 || field.cursorPosition > field.fieldLength) return;
    field.fieldText.erase(cursorIndex(), 1);
    --field.fieldLength;
}

void actOnKey() {
    if (keys.keyText.empty()) return;
    if (keys.keyCode == 0 && keys.keyText.size() != 1)
        return;  // an extended key without a scan code
    switch (keys.keyCode) {
        case 0:  // an accepted character: inserted, there is no overwrite mode
            if (field.fieldLimit > 0 && field.fieldLength >= field.fieldLimit) {
                dos::beep();  // no room: nothing typed is dropped without a sign
                break;
            }
            field.fieldText.insert(cursorIndex(), keys.keyText);
            ++field.fieldLength;
            ++field.cursorPosition;
            ++field.cursorColumn;
            break;
        case backspaceKey:
            if (field.cursorPosition <= 1) break;
            --field.cursorPosition;
            --field.cursorColumn;
            deleteAtCursor();
            break;
        case homeKey:
            field.cursorColumn = field.cursorColumn - field.cursorPosition + 1;
            field.cursorPosition = 1;
            break;
        case leftKey:
            if (field.cursorPosition > 1) {
                --field.cursorPosition;
                --field.cursorColumn;
            }
            break;
        case rightKey:
            if (field.cursorPosition <= field.fieldLength) {
                ++field.cursorPosition;
                ++field.cursorColumn;
            }
            break;
        case endKey:
            field.cursorColumn = field.cursorColumn - field.cursorPosition + field.fieldLength + 1;
            field.cursorPosition = field.fieldLength + 1;
            break;
        case deleteKey:
            deleteAtCursor();
            break;
        default:  // Enter, Esc (fieldDone says so) and every other key
            break;
    }
}

void scrollToCursor() {
    if (field.cursorColumn < field.fieldFirstColumn) {
        field.scrollStart = field.cursorPosition;
        field.cursorColumn = field.fieldFirstColumn;
    }
    if (field.cursorColumn > field.fieldLastColumn) {
        field.scrollStart += field.cursorColumn - field.fieldLastColumn;
        field.cursorColumn = field.fieldLastColumn;
    }
}

// The visible part of the text and one blank after it, which erases the
// character a deletion freed; the rest of the field is left as it is.
void drawField() {
    std::string shown = field.fieldText + ' ';
    size_t from = static_cast<size_t>(std::max(field.scrollStart, 1) - 1);
    int width = field.fieldLastColumn - field.fieldFirstColumn + 1;
    if (from >= shown.size() || width <= 0) return;
    writeText(shown.substr(from, static_cast<size_t>(width)), field.fieldRow,
              field.fieldFirstColumn, config::screenAttributes.instructionsAttr);
}

}  // namespace

void editField() {
    // The length always follows the text, whatever the caller put in it.
    field.fieldLength = static_cast<int>(field.fieldText.size());
    keys.showKeyCursor = 0;
    keys.takeClicks = 0;  // a half-typed answer is never ended by a click
    readKey();
    keys.showKeyCursor = 1;
    keys.takeClicks = 1;
    field.cursorColumn = std::min(field.cursorColumn, lastColumn);
    placeEditingCursor();
    actOnKey();
    scrollToCursor();
    drawField();
    placeEditingCursor();
}

void resetField() {
    field = FieldState{};
}

}  // namespace ui
