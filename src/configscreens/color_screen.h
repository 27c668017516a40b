#pragma once
// The colour choice screen: a colour number 1-15 for each of the eight
// colour slots, on a colour monitor.

#include <array>
#include <string>

#include "state/records.h"

namespace configscreens {

struct ColorScreenState {
    int selectedSlot = 0;  // 0-7, shown on row selectedSlot + 10
};
void resetColorScreen();
inline ColorScreenState colorScreen = state::registered<ColorScreenState>(resetColorScreen);

extern const std::array<std::string, 16> colorNames;     // 1-15 (0, black, is not offered)
extern const std::array<std::string, 8> colorSlotNames;  // 0-7

// Shows the screen until F10; the configuration screen redraws itself afterwards.
void runColorScreen();
void drawColorScreen();
void drawColorSlots();

}  // namespace configscreens
