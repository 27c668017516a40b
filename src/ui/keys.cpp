#include "ui/keys.h"

#include "config/configuration.h"
#include "dos/bios_calls.h"
#include "pc/machine/key_codes.h"
#include "ui/clock.h"

namespace ui {

namespace {

constexpr int enterKey = pc::keys::ascii::enter;
constexpr int escapeKey = pc::keys::ascii::escape;
constexpr int doubleQuote = 34;
constexpr int firstAccepted = 32;
constexpr int lastAccepted = 125;  // the tilde (126) is not taken as text

}  // namespace

void pollKey() {
    keys.keyText = dos::pollBiosKey();
    refreshClock();
}

void readKey() {
    keys.keyCode = 0;
    pollKey();
    if (keys.showKeyCursor == 1) {
        dos::setCursorPosition(keys.keyCursorRow, keys.keyCursorColumn);
        dos::setCursorShape(0, config::screenAttributes.cursorBottomLine);
    }
    keys.fieldDone = 0;
    if (keys.keyText.empty()) return;
    if (keys.keyText.size() == 2) {
        keys.keyCode = static_cast<unsigned char>(keys.keyText[1]);
        return;
    }
    int code = static_cast<unsigned char>(keys.keyText[0]);
    if (code == doubleQuote) {
        // Texts end up in quoted records, so the double quote is never typed.
        keys.keyText.clear();
        return;
    }
    if (code >= firstAccepted && code <= lastAccepted) return;
    keys.keyCode = code;
    keys.fieldDone = (code == enterKey || code == escapeKey) ? 1 : 0;
}

void resetKeys() {
    keys = KeyState{};
}

}  // namespace ui
