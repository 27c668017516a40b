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
// such as MYPHOT~1), so it must take them as typed.
constexpr int lastAccepted = 126;

// One poll: the key, or the key of a click, kept as keyText too, and the
// clock brought up to date.
std::optional<dos::BiosKey> pollAndKeep(Clicks clicks) {
    startMouse();
    std::optional<dos::BiosKey> key = dos::pollBiosKey();
    if (!key) key = mouseKey(keys.takeClicks == 1 ? clicks : Clicks::dropped);
    keys.biosKey = key;
    keys.keyText = dos::keyText(key);
    refreshClock();
    return key;
}

}  // namespace

void pollKey() {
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
