#pragma once
// Questions and answers of the disk manager's commands on the message line
// (row 3), in instructionsAttr.

#include <string>

namespace diskmgr::commands {

// Writes `text` on row 3 from `column` on.
void writeMessage(const std::string& text, int column);

// Edits an answer on row 3 from `firstColumn` to column 80, starting with
// `text` and the cursor on its first character, until Enter or Esc ends
// it; true when Esc did. The answer is left in ui::field.fieldText.
bool editAnswer(const std::string& text, int firstColumn);

}  // namespace diskmgr::commands
