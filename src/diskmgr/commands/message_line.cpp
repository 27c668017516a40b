/*
 * Writes questions on the message row and edits the answers there, through the shared field state.
 * Read the answer before the next edit, which replaces that state.
 */
#include "diskmgr/commands/message_line.h"

#include "config/configuration.h"
#include "dos/key_names.h"
#include "ui/field.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace diskmgr::commands {

namespace {

constexpr int messageRow = 3;
constexpr int lastColumn = 80;
constexpr int escKey = dos::keys::ascii::escape;

}  // namespace

void writeMessage(const std::string& text, int column) {
    ui::writeText(text, messageRow, column, config::screenAttributes.instructionsAttr);
}

bool editAnswer(const std::string& text, int firstColumn) {
    // Replaces the whole state, so no scroll or cursor position survives from an earlier field.
    ui::field = ui::FieldState{.fieldText = text,
                               .fieldLength = static_cast<int>(text.size()),
                               .fieldRow = messageRow,
                               .fieldFirstColumn = firstColumn,
                               .fieldLastColumn = lastColumn,
                               .cursorColumn = firstColumn,
                               .cursorPosition = 1,
                               .scrollStart = 1};
    do {
        ui::editField();
    } while (ui::keys.fieldDone != 1);
    // Tells only how editing ended; after Esc the field text is still there, so callers test this
    // result first.
    return ui::keys.keyCode == escKey;
}

}  // namespace diskmgr::commands
