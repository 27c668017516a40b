#pragma once
// The configuration screen (Ctrl-Home on the main menu).

#include <string>

namespace configscreens {

struct ConfigScreenState {
    int configChanged = 0;
};
inline ConfigScreenState configScreen;

void runConfigScreen();
void drawConfigScreen();
void applyOptionKey(char key);
void editPhoneMenuLabel(int n);
std::string fitLabel(const std::string& text);

}  // namespace configscreens
