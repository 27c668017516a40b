#pragma once
// The menu program on the headless machine, with helpers to prepare a
// MENU.CNF and to read the whole screen back.

#include <functional>
#include <string>

#include "app/run_torva.h"
#include "config/configuration.h"
#include "menucnf/menu_cnf.h"
#include "support/headless_machine.h"
#include "ui/furniture.h"

namespace apptest {

// All 4,000 bytes of the screen, character and attribute of every cell.
inline std::string screenImage() {
    std::string image;
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            image.push_back(static_cast<char>(support::charAt(row, column)));
            image.push_back(static_cast<char>(support::attrAt(row, column)));
        }
    return image;
}

inline bool screenBlank() {
    for (int row = 1; row <= 25; ++row)
        if (support::screenText(row) != std::string(80, ' ')) return false;
    return true;
}

class MenuMachine : public support::HeadlessMachine {
  protected:
    // MENU.CNF holding the defaults as changed by `change`; the program
    // state then starts afresh, as at a new start.
    void prepareMenu(const std::function<void(config::Configuration&)>& change) {
        config::applyDefaults();
        change(config::configuration);
        menucnf::saveConfiguration();
        reboot(options.monochrome);
    }

    // A MENU.CNF whose function `number` holds `lines` (command lines 1-7).
    void prepareFunction(int number, std::initializer_list<std::string> lines) {
        prepareMenu([&](config::Configuration& c) {
            int n = 1;
            for (const std::string& line : lines) c.menuFunctions[number].commands[n++] = line;
        });
    }

    bool runMenu() {
        return run([] { app::runTorva(); });
    }

    std::string nextBat() { return support::readHostFile(dir / "NEXT.BAT"); }
    bool nextBatExists() { return std::filesystem::exists(dir / "NEXT.BAT"); }
};

}  // namespace apptest
