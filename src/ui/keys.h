#pragma once
// Key state shared by every screen, and the two key readers: pollKey reads
// a key if one waits and keeps the clock running; readKey classifies it.

#include <string>

namespace ui {

struct KeyState {
    std::string keyText;  // "", one character, or NUL + scan code
    int keyCode = 0;
    int fieldDone = 0;
    int showKeyCursor = 1;
    int keyCursorRow = 1, keyCursorColumn = 1;
};
inline KeyState keys;

void pollKey();
void readKey();

void resetKeys();

}  // namespace ui
