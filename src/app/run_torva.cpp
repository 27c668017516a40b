#include "app/run_torva.h"

#include "app/key_loop.h"
#include "app/main_screen.h"
#include "app/start_directory.h"
#include "app/start_up.h"
#include "dos/bios_calls.h"
#include "dos/launch.h"
#include "pc/machine/program_end.h"

namespace app {

int runTorva(const std::filesystem::path& startedIn) {
    try {
        if (!startedIn.empty()) checkStartDirectory(startedIn);
        dos::checkMemoryAtStart();
        startUp();
        drawMainScreen();
        runKeyLoop();
    } catch (const pc::ProgramTerminated&) {
        throw;
    } catch (...) {
        // The message goes below the program's last screen: clear it.
        dos::clearScreen();
        throw;
    }
    return 0;
}

}  // namespace app
