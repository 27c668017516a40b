#pragma once
// The whole program on the booted PC: memory check, start-up, main screen
// and key loop. Returns the exit status, 0, once a menu function has
// written NEXT.BAT; a FatalError escapes to the caller.

namespace app {

int runTorva();

}  // namespace app
