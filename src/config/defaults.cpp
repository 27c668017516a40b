// The configuration of a first start, when there is no usable MENU.CNF.

#include "config/configuration.h"

namespace config {

namespace {

const std::string blankLabel(10, ' ');

void setFunction(Configuration& c, int number, const std::string& label,
                 const std::string& firstCommand) {
    c.menuFunctions[number].label = label;
    c.menuFunctions[number].commands[1] = firstCommand;
}

}  // namespace

void applyDefaults() {
    setDefaults(configuration);
    applyMonitorType();
}

void setDefaults(Configuration& c) {
    c.titleLines[1] = "      Kestrelbound, Inc.";
    c.titleLines[2] = "         Menu & Disk    ";
    c.titleLines[3] = "           Manager      ";

    c.phoneComPort = 1;
    c.reservedNumber = 1;
    c.reservedLetter = "C";
    // Monochrome on every adapter until the user picks "C" on the configuration screen.
    c.monitorType = "M";

    c.reservedFlag = "N";
    c.ctrlMenuShown = "N";
    c.phoneMenuShown = "N";

    // Cyan, red, brown, light cyan, light green, light red, yellow; green as
    // the headings background.
    c.colorSlots = {3, 4, 6, 11, 10, 12, 14, 2};

    for (int f = 1; f <= 20; ++f) c.menuFunctions[f].label = blankLabel;
    setFunction(c, 10, "DOS       ", "ECHO OFF");
    setFunction(c, 9, "Disk Mgr  ", "@D");
    setFunction(c, 1, "Help      ", "@H");

    for (int n = 1; n <= 9; ++n) c.phoneMenuLabels[n] = blankLabel;
}

}  // namespace config
