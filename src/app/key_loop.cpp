#include "app/key_loop.h"

#include "app/main_screen.h"
#include "app/menu_state.h"
#include "app/run_function.h"
#include "configscreens/config_screen.h"
#include "configscreens/phone_program.h"
#include "dos/key_names.h"
#include "ui/clock.h"
#include "ui/furniture.h"
#include "ui/keys.h"

namespace app {

namespace {

namespace scancode = dos::keys::scancode;

// How long the notice line stays after the main screen is drawn.
constexpr long noticeSeconds = 14;

}  // namespace

[[gnu::hot]] void runKeyLoop() {
    for (;;) {
        ui::pollKey();
        const std::string& key = ui::keys.keyText;
        if (key.empty()) {
            // Past midnight the difference turns negative and the notice
            // stays. Cleared once: the idle loop's every poll would write
            // the same 79 blanks again.
            if (menu.noticeShown &&
                ui::clockState.secondsNow - menu.screenStartSeconds > noticeSeconds) {
                ui::clearNotice();
                menu.noticeShown = false;
            }
            continue;
        }
        if (key.size() != 2) continue;  // ordinary characters have no use here

        int scan = static_cast<unsigned char>(key[1]);
        if (scan >= scancode::f(1) && scan <= scancode::f(10)) {
            menu.functionNumber = scan - scancode::f(1) + 1;
            if (runFunction() == FunctionOutcome::ProgramEnds) return;
        } else if (scan >= scancode::ctrlF(1) && scan <= scancode::ctrlF(10)) {
            menu.functionNumber = scan - scancode::ctrlF(1) + 11;
            if (runFunction() == FunctionOutcome::ProgramEnds) return;
        } else if (scan >= scancode::altF(1) && scan <= scancode::altF(9)) {
            menu.featureNumber = scan - scancode::altF(1) + 1;
            // Returns only when the phone program is missing: the key does nothing.
            configscreens::startPhoneProgram(menu.featureNumber);
        } else if (scan == scancode::ctrlHome) {
            configscreens::runConfigScreen();
            drawMainScreen();
        }
    }
}

}  // namespace app
