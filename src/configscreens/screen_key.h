#pragma once
// The next key the colour screen or the detail editor acts on.

namespace configscreens {

struct ScreenKey {
    int code = 0;           // ui::keys.keyCode
    bool extended = false;  // NUL + scan code (a function or cursor key)
};

// Reads keys until one is pressed, the clock running meanwhile; the key
// stays in ui::keys as well.
ScreenKey waitForScreenKey();

}  // namespace configscreens
