#include "app/run_torva.h"

#include "app/key_loop.h"
#include "app/main_screen.h"
#include "app/start_up.h"
#include "dos/launch.h"

namespace app {

int runTorva() {
    dos::checkMemoryAtStart();
    startUp();
    drawMainScreen();
    runKeyLoop();
    return 0;
}

}  // namespace app
