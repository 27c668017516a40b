#pragma once
// The configuration screen (Ctrl-Home on the main menu).

#include <string>

#include "state/records.h"

namespace configscreens {

struct ConfigScreenState {
    int configChanged = 0;
    // The last save failed: what is in memory is still to be saved, so the
    // next Ctrl-End saves even without a new change.
    bool savePending = false;
};
void resetConfigScreen();
inline ConfigScreenState configScreen = state::registered<ConfigScreenState>(resetConfigScreen);

void runConfigScreen();
void drawConfigScreen();
void applyOptionKey(char key);
void editPhoneMenuLabel(int n);
// What a label (a function's or a phone menu entry's) keeps of an edit.
constexpr int labelLength = 10;
// The text cut or blank-padded to labelLength.
std::string fitLabel(const std::string& text);

}  // namespace configscreens
