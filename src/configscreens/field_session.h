#pragma once
// Opening the one-line field editor and running it to the end of an edit,
// the same steps for every field of the configuration screens.

#include <string>

namespace configscreens {

// Sets up the field state over `text` at `row`, columns `firstColumn` to
// `lastColumn`, with the cursor before character `cursorPosition` (1-based;
// one past the end stands after the text). A cursor that would fall beyond
// the last column scrolls the text so that it stays in sight. `limit`: the
// most characters the caller stores (0: no limit); more are refused with
// the beep.
void openField(const std::string& text, int row, int firstColumn, int lastColumn,
               int cursorPosition, int limit = 0);

// A stored text without the blanks that pad it to its width: what an edit
// of it starts from.
std::string withoutPadding(const std::string& text);

// Calls editField until Enter or Esc ends the edit; true when it was Esc.
bool editUntilDone();

// The cursor back at row 1, column 1, invisible.
void parkCursor();

}  // namespace configscreens
