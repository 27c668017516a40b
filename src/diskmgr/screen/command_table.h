#pragma once
// The keys of the disk manager screen: one row per command key (and column,
// where the key means different things in the two columns) that holds all
// there is to the command: its key, the column it works in, its label on
// the key bar, what it does and what follows. The key loop and the key bar
// are both made from the rows.

#include "dos/key_names.h"

namespace diskmgr::screen {

enum class Afterwards {
    KeyLoop,  // back to the key loop, nothing redrawn
    Redraw,   // the whole screen is drawn anew from the state
    Leave,    // back to the main menu
};

enum class InColumn { Either, Files, Directories };

struct CommandKey {
    dos::BiosKey key;
    InColumn column;
    // On the key bar for F1 to F9 ("" for none); F10:EXit is the bar's own.
    const char* label;
    void (*action)();
    Afterwards afterwards;
};

// The row for a key pressed with the cursor in `cursorColumn` (26 or 68),
// or none: every other key is ignored.
const CommandKey* commandFor(dos::BiosKey key, int cursorColumn);
// The key bar on row 25 with the labels of the rows.
void drawCommandKeyBar();

}  // namespace diskmgr::screen
