/*
 * Adds an environment override and a program-state reset to PcFixture, whose SetUp reaches the
 * reset too because reboot is virtual.
 */
#include "support/headless_machine.h"

#include "app/program_state.h"

namespace support {

void HeadlessMachine::SetUp() {
    PcFixture::SetUp();
    siteDirectories_.emplace("XDG_CONFIG_DIRS", siteDirectory().string());
}

void HeadlessMachine::TearDown() {
    siteDirectories_.reset();
    PcFixture::TearDown();
}

void HeadlessMachine::reboot(bool monochrome) {
    PcFixture::reboot(monochrome);
    app::resetProgramState();
}

}  // namespace support
