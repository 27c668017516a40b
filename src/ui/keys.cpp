#include "ui/keys.h"

#include "config/configuration.h"
#include "dos/bios_calls.h"
#include "dos/key_names.h"
#include "ui/clock.h"
#include "ui/mouse_places.h"

namespace ui {

namespace {

constexpr int enterKey = dos::keys::ascii::enter;
constexpr int escapeKey = dos::keys::ascii::escape;
constexpr int doubleQuote = 34;
constexpr int firstAccepted = 32;
// The tilde (126) too: the program shows names holding one (DOS aliases
// such as MYPH~OM6), so it must take them as typed.
constexpr int lastAccepted = 126;

// One poll: the key, or the key of a click, kept as keyText too, and the
// clock brought up to date. Keys and what the mouse does come in the order
// they came: the wheel's steps not handed on yet first, then the keyboard's
// next key, or, when the mouse came first, what it did.
[[gnu::hot]] std::optional<dos::BiosKey> pollAndKeep(Clicks clicks) {
    startMouse();
    const Clicks taken = keys.takeClicks == 1 ? clicks : Clicks::dropped;
    std::optional<dos::BiosKey> key = waitingWheelKey(taken);
    if (!key) {
        key = dos::pollBiosKey();
        if (key) keyRead();
    }
    if (!key) key = mouseKey(taken);
    keys.biosKey = key;
    keys.keyText = dos::keyText(key);
    refreshClock();
    return key;
}

}  // namespace

[[gnu::hot]] void pollKey() {
    pollAndKeep(Clicks::onKeys);
}

void readKey() {
    keys.keyCode = 0;
    std::optional<dos::BiosKey> key = pollAndKeep(Clicks::onKeysAndLists);
    if (keys.showKeyCursor == 1) {
        dos::setCursorPosition(keys.keyCursorRow, keys.keyCursorColumn);
        dos::setCursorShape(0, config::screenAttributes.cursorBottomLine);
    }
    keys.fieldDone = 0;
    if (!key) return;
    if (dos::keys::isExtended(*key)) {
        keys.keyCode = dos::keys::scanOf(*key);
        return;
    }
    int code = dos::keys::asciiOf(*key);
    if (code == doubleQuote) {
        // Texts end up in quoted records, so the double quote is never typed.
        keys.keyText.clear();
        keys.biosKey.reset();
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
