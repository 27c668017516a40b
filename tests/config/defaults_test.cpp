/*
 * Checks the configuration a first start gets, both in memory and as MENU.CNF. applyDefaults()
 * fills the global configuration and attributes, saveConfiguration() writes the file into the test
 * machine's directory, and loadConfiguration() reads it back after a reboot. The saved file is
 * compared with an image that defaultFile() puts together by hand, so the layout is checked apart
 * from the round trip through the program's own reader.
 */
#include <gtest/gtest.h>

#include "config/configuration.h"
#include "config/configuration_dump.h"
#include "menucnf/menu_cnf.h"
#include "menucnf/menu_cnf_image.h"
#include "support/headless_machine.h"

namespace {

using namespace config_test;
using config::configuration;
using config::screenAttributes;

class Defaults : public support::HeadlessMachine {};

TEST_F(Defaults, SetTheFirstStartConfiguration) {
    config::applyDefaults();
    const auto& c = configuration;
    EXPECT_EQ(c.titleLines[1], "      Kestrelbound, Inc.");
    EXPECT_EQ(c.titleLines[2], "         Menu & Disk    ");
    EXPECT_EQ(c.titleLines[3], "           Manager      ");
    EXPECT_EQ(c.phoneComPort, 1);
    EXPECT_EQ(c.reservedNumber, 1);
    EXPECT_EQ(c.reservedLetter, "C");
    EXPECT_EQ(c.monitorType, "M");
    EXPECT_EQ(c.reservedFlag, "N");
    EXPECT_EQ(c.ctrlMenuShown, "N");
    EXPECT_EQ(c.phoneMenuShown, "N");
    // The extra parentheses keep the commas of the array from splitting the macro's arguments.
    EXPECT_EQ(c.colorSlots, (std::array<int16_t, 8>{3, 4, 6, 11, 10, 12, 14, 2}));

    for (int f = 1; f <= 20; ++f) {
        // Labels are ten characters long including their blanks; the functions without a name get
        // ten blanks, not an empty string.
        const char* label = f == 1    ? "Help      "
                            : f == 9  ? "Disk Mgr  "
                            : f == 10 ? "DOS       "
                                      : "          ";
        EXPECT_EQ(c.menuFunctions[f].label, label) << "function " << f;
    }
    EXPECT_EQ(c.menuFunctions[1].commands[1], "@H");
    EXPECT_EQ(c.menuFunctions[9].commands[1], "@D");
    EXPECT_EQ(c.menuFunctions[10].commands[1], "ECHO OFF");
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(c.phoneMenuLabels[n], "          ") << "label " << n;

    // Monochrome attributes, whatever the colour codes say.
    EXPECT_EQ(dump(screenAttributes),
              "monitorMode 1 cursorBottomLine 13 titles 7,7,7 menus 7 phone 7 timeDate 7 "
              "instructions 7 headings 112 notice 15");
}

TEST_F(Defaults, LeaveCommandLinesAndTextsTheyDoNotName) {
    // Defaults only ever follow a failed load; what was not loaded stays.
    configuration.menuFunctions[1].commands[2] = "CLS";
    // Function 5 gets a blank label from the defaults, yet its command has to survive.
    configuration.menuFunctions[5].commands[1] = "WP";
    configuration.longDistanceNumber = "1-";
    config::applyDefaults();
    EXPECT_EQ(configuration.menuFunctions[1].commands[1], "@H");
    EXPECT_EQ(configuration.menuFunctions[1].commands[2], "CLS");
    EXPECT_EQ(configuration.menuFunctions[5].commands[1], "WP");
    EXPECT_EQ(configuration.longDistanceNumber, "1-");
}

// The file a first start writes, built here byte by byte.
std::string defaultFile() {
    std::string image = blankImage();
    // The explicit lengths keep the NUL bytes, and the literal breaks before CM because C would
    // otherwise be read as one more digit of the hex escape. The 16 bytes after it are the eight
    // colour slots, low byte first: 0B 00 is 11.
    putBytes(
        image, 0,
        std::string("\x02\x00NNN\x01\x00\x01\x00"
                    "CM",
                    11) +
            std::string("\x03\x00\x04\x00\x06\x00\x0B\x00\x0A\x00\x0C\x00\x0E\x00\x02\x00", 16));
    putBytes(image, offsetOf(1, 2), "      Kestrelbound, Inc.");
    putBytes(image, offsetOf(1, 3), "         Menu & Disk    ");
    putBytes(image, offsetOf(1, 4), "           Manager      ");
    // Function f starts at record 2f + 2.
    putBytes(image, offsetOf(4, 1), "Help");
    // Field 1 of a function's record is its label, so its first command line is field 2.
    putBytes(image, offsetOf(4, 2), "@H");
    putBytes(image, offsetOf(20, 1), "Disk Mgr");
    putBytes(image, offsetOf(20, 2), "@D");
    putBytes(image, offsetOf(22, 1), "DOS");
    putBytes(image, offsetOf(22, 2), "ECHO OFF");
    return image;
}

TEST_F(Defaults, SaveAsTheFirstStartFile) {
    config::applyDefaults();
    menucnf::saveConfiguration();
    const std::string file = support::readHostFile(dir / "MENU.CNF");
    // Function 20 starts at record 2 * 20 + 2 = 42 and takes two, so 43 records of 128 bytes make
    // 5504.
    ASSERT_EQ(file.size(), 5504u);
    EXPECT_EQ(file.substr(0, 11), std::string("\x02\x00NNN\x01\x00\x01\x00"
                                              "CM",
                                              11));
    EXPECT_EQ(quoted(file), quoted(defaultFile()));
    // Only MENU.CNF is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(Defaults, LoadBackUnchanged) {
    config::applyDefaults();
    menucnf::saveConfiguration();
    // Kept as text before the reboot, so the comparison does not depend on the globals that the
    // load fills again.
    const std::string saved = dumpState();
    reboot();
    ASSERT_TRUE(menucnf::loadConfiguration());
    // Titles come back as whole 32-byte fields; everything else as it was.
    for (int t = 1; t <= 3; ++t) {
        EXPECT_EQ(configuration.titleLines[t].size(), 32u);
        // The defaults set titles of 24 characters and the file pads them to 32, so they are cut
        // back before the dumps are compared.
        configuration.titleLines[t].resize(24);
    }
    EXPECT_EQ(dumpState(), saved);
}

}  // namespace
