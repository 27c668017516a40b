#pragma once
// Everything the user configures, held once for the whole run, and the
// screen attributes derived from it.

#include <array>
#include <cstdint>
#include <string>

#include "state/records.h"

namespace config {

constexpr int configVersion = 2;

struct MenuFunction {
    std::string label;                    // exactly 10 characters
    std::array<std::string, 8> commands;  // command lines 1-7 (0 unused)
};

struct Configuration {
    std::array<MenuFunction, 21> menuFunctions;   // 1-20
    std::array<std::string, 4> titleLines;        // 1-3
    std::array<std::string, 10> phoneMenuLabels;  // 1-9, exactly 10 characters
    std::string phoneMenuShown = "N";
    std::string ctrlMenuShown = "N";
    std::string reservedFlag = "N";
    int16_t reservedNumber = 1;
    int16_t phoneComPort = 1;
    std::string reservedLetter = "C";
    std::string monitorType = "M";
    std::array<int16_t, 8> colorSlots{};  // 0-7
    std::string reservedText1;
    std::string longDistanceNumber;
    std::string reservedText3, reservedText4;
};
void resetConfiguration();
inline Configuration configuration = state::registered<Configuration>(resetConfiguration);

struct ScreenAttributes {
    int monitorMode = 1;        // 0 colour, 1 monochrome, 2 black and white
    int cursorBottomLine = 13;  // 7 colour and black and white, 13 monochrome
    int primaryTitleAttr = 7, secondTitleAttr = 7, thirdTitleAttr = 7;
    int menusAttr = 7, phoneMenuAttr = 7, timeDateAttr = 7, instructionsAttr = 7;
    int headingsAttr = 0x70;
    int noticeAttr = 15;
};
void resetScreenAttributes();
inline ScreenAttributes screenAttributes =
    state::registered<ScreenAttributes>(resetScreenAttributes);

void applyMonitorType();
void deriveAttributes();
void deriveColorAttributes();
std::string trimField(const std::string& text);
void applyDefaults();
// The fields applyDefaults sets, set in `c`; the rest of `c` stays as it is.
void setDefaults(Configuration& c);

}  // namespace config
