#include "configscreens/detail_editor.h"

#include "config/configuration.h"
#include "configscreens/config_screen.h"
#include "configscreens/detail_help_text.h"
#include "configscreens/field_session.h"
#include "configscreens/screen_key.h"
#include "dos/bios_calls.h"
#include "dos/key_names.h"
#include "ui/clock.h"
#include "ui/field.h"
#include "ui/furniture.h"
#include "ui/keys.h"
#include "ui/mouse_places.h"
#include "ui/video.h"

namespace configscreens {

namespace scancode = dos::keys::scancode;

namespace {

const std::string tenBlanks(10, ' ');

// A line's text is shown in columns 10 to 59, blank-padded: a longer
// command line would otherwise run into the FUNCTIONS column or wrap into
// the rows of the other lines, and a shorter one must erase what a longer
// one left there. Memory keeps the whole text.
constexpr int lineTextWidth = 50;

std::string& lineOf(int line) {
    auto& function = config::configuration.menuFunctions[detailEditor.editedFunction];
    return line == 0 ? function.label : function.commands[line];
}

constexpr int firstLineRow = 5;
constexpr int lineColumn = 6;
constexpr int selectionColumn = 4;

// Row line + 5 from column 6: a blank, the line digit, two blanks and the text.
void drawLine(int line) {
    std::string text = lineOf(line).substr(0, lineTextWidth);
    text.resize(lineTextWidth, ' ');
    ui::writeText(" " + std::to_string(line) + "  " + text, line + firstLineRow, lineColumn,
                  config::screenAttributes.phoneMenuAttr);
}

void drawKeyBarAndSelection() {
    ui::drawDate();
    ui::box.boxItems[2] = "Edit";
    ui::box.boxItems[7] = "Clear";
    ui::drawKeyBar();
    ui::keys.keyCursorRow = detailEditor.selectedLine + firstLineRow;
    ui::keys.keyCursorColumn = selectionColumn;
}

void selectLine(int line) {
    detailEditor.selectedLine = line;
    ui::keys.keyCursorRow = line + firstLineRow;
}

// A click on a line selects it; a second click on it edits it, as F2 does.
int selectClickedLine(int row) {
    selectLine(row - firstLineRow);
    return row;
}

void addLinePlaces() {
    // From the selection cursor to the end of the line's text.
    const int lastColumn = lineColumn + 4 + lineTextWidth - 1;
    for (int line = 0; line <= 7; ++line)
        ui::addListRow(line + firstLineRow, selectionColumn, lastColumn, selectClickedLine,
                       dos::keys::f(2));
}

// What editing the selected line starts from when it starts from the
// line: an unused line (ten blanks) is empty, the label has no padding.
std::string storedText() {
    const int line = detailEditor.selectedLine;
    const std::string& text = lineOf(line);
    if (line == 0) return withoutPadding(text);
    return text == tenBlanks ? std::string() : text;
}

void editLine(const std::string& text) {
    const int line = detailEditor.selectedLine;
    openField(text, 3, 48, 80, static_cast<int>(text.size()) + 1, line == 0 ? labelLength : 0);
    editUntilDone();  // Esc takes the text as Enter does
    lineOf(line) = line == 0 ? fitLabel(ui::field.fieldText) : ui::field.fieldText;
    configScreen.configChanged = 1;
    drawLine(line);
    ui::clearMessageLine();
    if (line < 7) detailEditor.selectedLine = line + 1;
}

void clearFunction() {
    for (int line = 0; line <= 7; ++line) {
        lineOf(line) = tenBlanks;
        drawLine(line);
    }
    configScreen.configChanged = 1;
}

}  // namespace

std::string detailTitle(int functionNumber) {
    std::string title = "MENU ";
    int key = functionNumber;
    if (functionNumber > 10) {
        title += "Ctrl  ";
        key -= 10;
    }
    return title + "F" + std::to_string(key) + " DETAIL SCREEN";
}

void drawDetailScreen() {
    const auto& a = config::screenAttributes;
    dos::clearScreen();
    ui::clearPlaces();
    ui::writeText(detailTitle(detailEditor.editedFunction), 1, 20, a.noticeAttr);
    ui::writeText("   LINE  COMMAND" + std::string(45, ' ') + "FUNCTIONS" + std::string(10, ' '), 4,
                  1, a.headingsAttr);
    for (int line = 0; line <= 7; ++line) drawLine(line);
    addLinePlaces();
    for (int i = 0; i <= 5; ++i) ui::writeText(detailHelpText[i], i + 5, 60, a.menusAttr);
    for (int i = 11; i <= 19; ++i) ui::writeText(detailHelpText[i], i + 4, 4, a.instructionsAttr);
}

void runDetailEditor(int functionNumber) {
    detailEditor.editedFunction = functionNumber;
    drawDetailScreen();
    detailEditor.selectedLine = 0;
    for (;;) {
        drawKeyBarAndSelection();
        for (;;) {
            const auto [code, extended] = waitForScreenKey();
            if (extended && code == scancode::f(10)) return;
            if (extended && code == scancode::f(2)) {
                editLine(storedText());
                break;
            }
            if (!extended && code == 0) {
                editLine(ui::keys.keyText);
                break;
            }
            if (!extended) continue;
            switch (code) {
                case scancode::f(7):
                    clearFunction();
                    break;
                case scancode::up:
                    if (detailEditor.selectedLine > 0) selectLine(detailEditor.selectedLine - 1);
                    break;
                case scancode::down:
                    if (detailEditor.selectedLine < 7) selectLine(detailEditor.selectedLine + 1);
                    break;
                case scancode::home:
                    selectLine(0);
                    break;
                case scancode::end:
                    selectLine(7);
                    break;
                default:
                    break;
            }
        }
    }
}

void resetDetailEditor() {
    detailEditor = DetailEditorState{};
}

}  // namespace configscreens
