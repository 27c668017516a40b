#pragma once
// The detail screen of one menu function: its label (line 0) and its seven
// command lines, replaced, edited or cleared in place.

#include <string>

#include "state/records.h"

namespace configscreens {

struct DetailEditorState {
    int editedFunction = 1;  // 1-20
    int selectedLine = 0;    // 0-7, shown on row selectedLine + 5
};
void resetDetailEditor();
inline DetailEditorState detailEditor = state::registered<DetailEditorState>(resetDetailEditor);

// Shows function `functionNumber` (1-20) until F10; the caller redraws its own screen.
void runDetailEditor(int functionNumber);
void drawDetailScreen();

// "MENU F1 DETAIL SCREEN" ... "MENU Ctrl  F10 DETAIL SCREEN".
std::string detailTitle(int functionNumber);

}  // namespace configscreens
