// The PC text attributes of the screens, derived from the monitor type and
// the eight colour codes.

#include "config/configuration.h"

namespace config {

namespace {

constexpr int whiteOnBlack = 0x07;
constexpr int blackOnWhite = 0x70;
constexpr int brightWhiteOnBlack = 0x0F;

// A colour code 0-15 in the foreground on black; bit 4 of the code (16,
// "blinking") becomes the blink bit 7.
int foregroundAttr(int16_t code) {
    return (code & 15) + (code & 16) * 8;
}

// Black text on the code's colour as background; only the low 8 bits count.
int backgroundAttr(int16_t code) {
    return (code * 16) & 0xFF;
}

}  // namespace

void applyMonitorType() {
    const char type = configuration.monitorType.empty() ? ' ' : configuration.monitorType[0];
    if (type == 'C') {
        screenAttributes.monitorMode = 0;
        screenAttributes.cursorBottomLine = 7;
    } else if (type == 'B') {
        screenAttributes.monitorMode = 2;
        screenAttributes.cursorBottomLine = 7;
    } else {
        screenAttributes.monitorMode = 1;
        screenAttributes.cursorBottomLine = 13;
    }
    deriveAttributes();
}

void deriveAttributes() {
    if (screenAttributes.monitorMode == 0) {
        deriveColorAttributes();
        return;
    }
    auto& a = screenAttributes;
    a.primaryTitleAttr = a.secondTitleAttr = a.thirdTitleAttr = whiteOnBlack;
    a.menusAttr = a.phoneMenuAttr = a.timeDateAttr = a.instructionsAttr = whiteOnBlack;
    a.headingsAttr = blackOnWhite;
    a.noticeAttr = brightWhiteOnBlack;
}

void deriveColorAttributes() {
    const auto& slots = configuration.colorSlots;
    auto& a = screenAttributes;
    a.primaryTitleAttr = foregroundAttr(slots[0]);
    a.secondTitleAttr = foregroundAttr(slots[1]);
    a.thirdTitleAttr = foregroundAttr(slots[2]);
    a.menusAttr = foregroundAttr(slots[3]);
    a.phoneMenuAttr = foregroundAttr(slots[4]);
    a.timeDateAttr = foregroundAttr(slots[5]);
    a.instructionsAttr = foregroundAttr(slots[6]);
    a.headingsAttr = backgroundAttr(slots[7]);
    a.noticeAttr = brightWhiteOnBlack;
}

}  // namespace config
