#pragma once
// The keys of the disk manager screen and what each does: one row per key
// (and column, where the key means different things in the two columns).

namespace diskmgr {

enum class Afterwards {
    KeyLoop,  // back to the key loop, nothing redrawn
    Redraw,   // the whole screen is drawn anew from the state
    Leave,    // back to the main menu
};

enum class InColumn { Either, Files, Directories };

struct CommandKey {
    int keyCode;  // the scan code of an extended key
    InColumn column;
    void (*action)();
    Afterwards afterwards;
};

// The row for an extended key pressed with the cursor in `cursorColumn`
// (26 or 68), or none: every other key is ignored.
const CommandKey* commandFor(int keyCode, int cursorColumn);

}  // namespace diskmgr
