#include "app/run_torva.h"

#include "app/key_loop.h"
#include "app/main_screen.h"
#include "app/start_directory.h"
#include "app/start_up.h"
#include "dos/bios_calls.h"
#include "dos/fatal.h"
#include "dos/launch.h"

namespace app {

int runTorva(const std::filesystem::path& startedIn) {
    try {
        if (!startedIn.empty()) checkStartDirectory(startedIn);
        dos::checkMemoryAtStart();
        startUp();
        drawMainScreen();
        runKeyLoop();
    } catch (const dos::FatalError&) {
        // The message goes on a line of its own, not over the last screen.
        dos::clearScreen();
        throw;
    }
    return 0;
}

}  // namespace app
