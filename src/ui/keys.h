#pragma once
// Key state shared by every screen, and the two key readers: pollKey reads
// a key if one waits and keeps the clock running; readKey classifies it.
// When no key waits, both ask the mouse (mouse_places.h): a click on a
// place of the screen is read as the key the place stands for; readKey,
// the reader of the selection screens, also takes clicks on list rows.

#include <cstdint>
#include <optional>
#include <string>

#include "state/records.h"

namespace ui {

struct KeyState {
    std::string keyText;  // "", one character, or NUL + scan code
    // The key word (a dos::BiosKey) keyText was made of, the key a click
    // stands for too; none when no key came.
    std::optional<uint16_t> biosKey;
    int keyCode = 0;
    int fieldDone = 0;
    int showKeyCursor = 1;
    int keyCursorRow = 1, keyCursorColumn = 1;
    // 0 while an answer is typed: what the mouse does is dropped, so that no
    // click can stand for a key meanwhile.
    int takeClicks = 1;
};
void resetKeys();
inline KeyState keys = state::registered<KeyState>(resetKeys);

void pollKey();
void readKey();

}  // namespace ui
