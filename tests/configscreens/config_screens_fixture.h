#pragma once
// Test fixture for the configuration screens: the program on the headless
// machine with the default configuration in memory, as after a first start.

#include <filesystem>
#include <string>

#include "config/configuration.h"
#include "configscreens/phone_program.h"
#include "support/headless_machine.h"

namespace configscreens_test {

using namespace pc::keys;

class ConfigScreens : public support::HeadlessMachine {
  protected:
    void SetUp() override {
        HeadlessMachine::SetUp();
        config::applyDefaults();
    }

    void withPhoneProgram() { configscreens::phoneProgram.phoneProgramMissing = false; }

    void colourMonitor() {
        config::configuration.monitorType = "C";
        config::applyMonitorType();
    }

    bool menuCnfWritten() const { return std::filesystem::exists(dir / "MENU.CNF"); }
    std::string menuCnf() const { return support::readHostFile(dir / "MENU.CNF"); }

    const config::Configuration& cfg() const { return config::configuration; }
    const config::ScreenAttributes& attrs() const { return config::screenAttributes; }
};

}  // namespace configscreens_test
