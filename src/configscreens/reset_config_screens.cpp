/*
 * Gives the four shared screen records their member defaults.
 */
#include "configscreens/reset_config_screens.h"

#include "configscreens/color_screen.h"
#include "configscreens/config_screen.h"
#include "configscreens/detail_editor.h"
#include "configscreens/phone_program.h"

namespace configscreens {

void resetConfigScreens() {
    configScreen = {};
    detailEditor = {};
    colorScreen = {};
    // Back to missing, so startPhoneProgram returns at once until the flag is cleared.
    phoneProgram = {};
}

}  // namespace configscreens
