/*
 * Turns ui::readKey into a wait for one key.
 */
#include "configscreens/screen_key.h"

#include "ui/keys.h"

namespace configscreens {

ScreenKey waitForScreenKey() {
    // Empty keyText means no key yet, so read again.
    do {
        ui::readKey();
    } while (ui::keys.keyText.empty());
    return {ui::keys.keyCode, ui::keys.keyText.size() == 2};
}

}  // namespace configscreens
