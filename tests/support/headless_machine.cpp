#include "support/headless_machine.h"

#include "app/program_state.h"

namespace support {

void HeadlessMachine::reboot(bool monochrome) {
    PcFixture::reboot(monochrome);
    app::resetProgramState();
}

}  // namespace support
