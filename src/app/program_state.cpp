#include "app/program_state.h"

#include "config/configuration.h"
#include "dos/bios_calls.h"
#include "dos/registers.h"
#include "ui/clock.h"
#include "ui/field.h"
#include "ui/furniture.h"
#include "ui/keys.h"

namespace app {

void resetProgramState() {
    dos::resetRegisters();
    dos::resetConsole();
    ui::resetKeys();
    ui::resetField();
    ui::resetClock();
    ui::resetFurniture();
    config::resetConfiguration();
}

}  // namespace app
