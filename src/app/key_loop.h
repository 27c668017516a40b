#pragma once
// The main screen's key loop: the function keys run their menu function,
// Alt-F1..F9 start the phone program, Ctrl-Home opens the configuration
// screen. Returns when a menu function has ended the program.

namespace app {

void runKeyLoop();

}  // namespace app
