#pragma once
// The one-line field editor: one step per call, the caller loops until
// fieldDone. One field is edited at a time.

#include <string>

#include "state/records.h"

namespace ui {

struct FieldState {
    std::string fieldText;
    int fieldLength = 0;
    int fieldRow = 1;
    int fieldFirstColumn = 1, fieldLastColumn = 1;
    int cursorColumn = 1;
    int cursorPosition = 1;
    int scrollStart = 1;
    // The most characters the text may hold (what the caller stores); an
    // insert beyond it beeps. 0: no limit.
    int fieldLimit = 0;
};
void resetField();
inline FieldState field = state::registered<FieldState>(resetField);

void editField();

}  // namespace ui
