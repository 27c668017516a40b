#include "app/key_loop.h"

#include "app/main_screen.h"
#include "app/menu_state.h"
#include "app/run_function.h"
#include "configscreens/config_screen.h"
#include "configscreens/phone_program.h"
#include "ui/clock.h"
#include "ui/furniture.h"
#include "ui/keys.h"

namespace app {

namespace {

// How long the notice line stays after the main screen is drawn.
constexpr long noticeSeconds = 14;

}  // namespace

void runKeyLoop() {
    for (;;) {
        ui::pollKey();
        const std::string& key = ui::keys.keyText;
        if (key.empty()) {
            // Past midnight the difference turns negative and the notice stays.
            if (ui::clockState.secondsNow - menu.screenStartSeconds > noticeSeconds)
                ui::clearNotice();
            continue;
        }
        if (key.size() != 2) continue;  // ordinary characters have no use here

        int scan = static_cast<unsigned char>(key[1]);
        if (scan >= 59 && scan <= 68) {
            menu.functionNumber = scan - 58;
            if (runFunction() == FunctionOutcome::ProgramEnds) return;
        } else if (scan >= 94 && scan <= 103) {
            menu.functionNumber = scan - 83;
            if (runFunction() == FunctionOutcome::ProgramEnds) return;
        } else if (scan >= 104 && scan <= 112) {
            menu.featureNumber = scan - 103;
            // Returns only when the phone program is missing: the key does nothing.
            configscreens::startPhoneProgram(menu.featureNumber);
        } else if (scan == 119) {
            configscreens::runConfigScreen();
            drawMainScreen();
        }
    }
}

}  // namespace app
