#pragma once
// The main screen: titles, notice line, the function box and the optional
// phone and Ctrl boxes, the date. Drawn at start and after every screen
// that returns to the menu.

namespace app {

void drawMainScreen();

}  // namespace app
