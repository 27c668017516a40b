/*
 * Checks what saveConfiguration writes to MENU.CNF and what a later load makes of it. The tests
 * fill the global configuration, save, and then look at the raw bytes or reboot and load to
 * compare the fields. The reboot stands between save and load so that the values can be seen to
 * come from the file. Other tests start from an existing file that is longer, shorter or named in
 * lower case, and check what is kept and that no second file appears.
 */
#include <gtest/gtest.h>

#include "config/configuration.h"
#include "config/configuration_dump.h"
#include "menucnf/menu_cnf.h"
#include "menucnf/menu_cnf_image.h"
#include "support/headless_machine.h"
#include "ui/field.h"
#include "ui/keys.h"

namespace {

using namespace config_test;
using config::configuration;

class SaveMenuCnf : public support::HeadlessMachine {
  protected:
    std::string file() { return support::readHostFile(dir / "MENU.CNF"); }

    // Every field set, with CP437 bytes, blanks at the ends and odd numbers.
    void setEveryField() {
        auto& c = configuration;
        for (int f = 1; f <= 20; ++f) {
            const std::string n = std::to_string(f);
            // The literal is split after \xDB because a hex escape takes in all hex digits that
            // follow it, and the F of "Fn" is one. The label is padded to ten characters since a
            // load gives it back that way.
            c.menuFunctions[f].label = padded(
                "\xDB"
                "Fn " +
                    n,
                10);
            // One leading blank is below the five that make a line read as empty, so it has to
            // survive the round trip.
            for (int line = 1; line <= 7; ++line)
                c.menuFunctions[f].commands[line] = " CMD " + n + "." + std::to_string(line);
        }
        // Entry 0 stays empty, and the titles proper are 1 to 3. The last one fills its 32 bytes
        // completely, leaving no room for padding.
        c.titleLines = {"", "Title \xCD\xCD one", "", "32 characters exactly, no blank!"};
        for (int n = 1; n <= 9; ++n) c.phoneMenuLabels[n] = padded("Ph " + std::to_string(n), 10);
        c.phoneMenuShown = "Y";
        c.ctrlMenuShown = "Y";
        c.reservedFlag = "\x01";
        c.reservedNumber = -2;
        c.phoneComPort = 2;
        c.reservedLetter = "A";
        c.monitorType = "B";
        // Includes both ends of the 16-bit range, so a save that limited the slots to real colours
        // would show.
        c.colorSlots = {1, 17, 15, 0, -5, 32767, -32768, 16};
        c.reservedText1 = "one";
        c.longDistanceNumber = "1-(555)";
        c.reservedText3 = "three";
        c.reservedText4 = "\xB0";
    }
};

TEST_F(SaveMenuCnf, RoundTripKeepsEveryField) {
    setEveryField();
    menucnf::saveConfiguration();
    // Dumped before the reboot, which is the last moment when the original values are at hand.
    std::string expected = dump(configuration);
    reboot();
    ASSERT_TRUE(menucnf::loadConfiguration());
    // Titles come back padded to their 32-byte field.
    const std::string title1 = padded("Title \xCD\xCD one", 32);
    EXPECT_EQ(configuration.titleLines[1], title1);
    EXPECT_EQ(configuration.titleLines[2], std::string(32, ' '));
    EXPECT_EQ(configuration.titleLines[3], "32 characters exactly, no blank!");
    // The padding is the one expected difference. With the two short titles set back, the rest of
    // the dump must match character for character.
    configuration.titleLines[1] = "Title \xCD\xCD one";
    configuration.titleLines[2] = "";
    EXPECT_EQ(dump(configuration), expected);
    EXPECT_EQ(config::screenAttributes.monitorMode, 2);
    // A second save of what was loaded writes the same bytes.
    const std::string first = file();
    // The loaded titles are now shorter in memory than when they came from the file, yet padding
    // them again has to give identical bytes.
    menucnf::saveConfiguration();
    EXPECT_EQ(quoted(file()), quoted(first));
}

TEST_F(SaveMenuCnf, TitleOf24CharactersComesBack32Long) {
    config::applyDefaults();
    configuration.titleLines[2] = "123456789012345678901234";
    menucnf::saveConfiguration();
    reboot();
    ASSERT_TRUE(menucnf::loadConfiguration());
    EXPECT_EQ(configuration.titleLines[2], "123456789012345678901234        ");
}

TEST_F(SaveMenuCnf, TextsAreCutToTheirFields) {
    config::applyDefaults();
    auto& f = configuration.menuFunctions[4];
    f.label = "Much too long a label";
    f.commands[3] = "COPY C:\\VERY\\LONG\\PATH\\NAME.TXT A:\\BACKUP";  // 41 characters
    f.commands[7] = "ECHO the last line of seven, also far too long";
    configuration.titleLines[1] = std::string(40, 'T');
    configuration.phoneMenuLabels[9] = "Phone label too long";
    // One character more than the field holds.
    configuration.longDistanceNumber = std::string(33, '9');
    menucnf::saveConfiguration();

    const std::string bytes = file();
    ASSERT_EQ(bytes.size(), 5504u);
    // Neighbouring fields are untouched by the cut texts.
    EXPECT_EQ(bytes.substr(offsetOf(10, 1), 32), padded("Much too l", 32));
    // The cut falls right after "NAME.TXT", so the 32nd byte is the blank. A load trims it, which
    // is why the text read back below has 31 characters.
    EXPECT_EQ(bytes.substr(offsetOf(10, 4), 32), "COPY C:\\VERY\\LONG\\PATH\\NAME.TXT ");
    EXPECT_EQ(bytes.substr(offsetOf(11, 4), 32), "ECHO the last line of seven, als");
    EXPECT_EQ(bytes.substr(offsetOf(12, 1), 32), std::string(32, ' '));
    // Label 9 is the third of field 4 in record 2, before its two blanks.
    EXPECT_EQ(bytes.substr(offsetOf(2, 4), 32), std::string(20, ' ') + "Phone labe  ");

    reboot();
    ASSERT_TRUE(menucnf::loadConfiguration());
    EXPECT_EQ(configuration.menuFunctions[4].label, "Much too l");
    EXPECT_EQ(configuration.menuFunctions[4].commands[3], "COPY C:\\VERY\\LONG\\PATH\\NAME.TXT");
    EXPECT_EQ(configuration.menuFunctions[4].commands[7], "ECHO the last line of seven, als");
    EXPECT_EQ(configuration.titleLines[1], std::string(32, 'T'));
    EXPECT_EQ(configuration.phoneMenuLabels[9], "Phone labe");
    EXPECT_EQ(configuration.longDistanceNumber, std::string(32, '9'));
}

TEST_F(SaveMenuCnf, LineBeginningWithFiveBlanksComesBackEmpty) {
    config::applyDefaults();
    configuration.menuFunctions[2].commands[1] = "     CD \\DATA";
    // Four blanks are one short of the limit, so this line comes back whole with its indent.
    configuration.menuFunctions[2].commands[2] = "    CD \\DATA";
    configuration.reservedText3 = "     kept out";
    menucnf::saveConfiguration();
    reboot();
    ASSERT_TRUE(menucnf::loadConfiguration());
    EXPECT_EQ(configuration.menuFunctions[2].commands[1], "");
    EXPECT_EQ(configuration.menuFunctions[2].commands[2], "    CD \\DATA");
    EXPECT_EQ(configuration.reservedText3, "");
}

TEST_F(SaveMenuCnf, KeepsWhatALongerFileHoldsAfterRecord43) {
    // Longer than one copy step, so the carried-over part is read in pieces.
    std::string tail;
    // The pattern repeats after 251 bytes, a prime number, so a piece that was dropped, doubled or
    // moved by a round buffer size does not match by chance.
    for (int i = 0; i < 150000; ++i) tail.push_back(static_cast<char>(i * 7 % 251));
    std::string old = blankImage();
    putWord(old, 0, 2);
    support::writeHostFile(dir / "MENU.CNF", old + tail);

    config::applyDefaults();
    menucnf::saveConfiguration();
    const std::string bytes = file();
    ASSERT_EQ(bytes.size(), 5504 + tail.size());
    EXPECT_TRUE(bytes.substr(5504) == tail) << "bytes after record 43 changed";
    // Record 22 begins function 10, and its first line is "ECHO OFF" by default. The old file was
    // blank there, so the records really were rewritten in front of the kept tail.
    EXPECT_EQ(bytes.substr(offsetOf(22, 2), 8), "ECHO OFF");
}

TEST_F(SaveMenuCnf, ShortFileBecomesWhole) {
    // 424 bytes: three whole records and the first 40 bytes of the fourth, enough for function 1's
    // label field but not for its first line.
    std::string old = blankImage().substr(0, 3 * 128 + 40);
    putWord(old, 0, 1);
    putBytes(old, 10, "C");
    putBytes(old, offsetOf(1, 2), "Old title");
    putBytes(old, offsetOf(4, 1), "Kept lbl");
    support::writeHostFile(dir / "MENU.CNF", old);

    // The old values reach the new file through the configuration, so the load has to come before
    // the save.
    ASSERT_TRUE(menucnf::loadConfiguration());
    menucnf::saveConfiguration();
    const std::string bytes = file();
    ASSERT_EQ(bytes.size(), 5504u);
    // The file started as version 1 and is written as version 2. The explicit length is needed
    // because the text contains a zero byte.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x02\x00", 2));
    EXPECT_EQ(bytes.substr(offsetOf(1, 2), 9), "Old title");
    EXPECT_EQ(bytes.substr(offsetOf(4, 1), 32), padded("Kept lbl", 32));
    EXPECT_EQ(bytes.substr(offsetOf(5, 1)), std::string(5504 - 4 * 128, ' '));
}

TEST_F(SaveMenuCnf, LeavesNoOtherFileAndKeepsTheScreenState) {
    // Its first word is 7878 hex, far above version 2, so a load would refuse this file. The save
    // still replaces the records and keeps the 6000 - 5504 = 496 bytes behind them.
    support::writeHostFile(dir / "MENU.CNF", std::string(6000, 'x'));
    config::applyDefaults();
    // A screen that saves is in the middle of its own work.
    ui::field.fieldText = "typed text";
    // The text begins with a zero byte, so the length must be given or the string would be empty.
    ui::keys.keyText = std::string("\0\x75", 2);
    menucnf::saveConfiguration();
    EXPECT_EQ(ui::field.fieldText, "typed text");
    EXPECT_EQ(ui::keys.keyText, std::string("\0\x75", 2));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"MENU.CNF"});
    EXPECT_EQ(file().substr(5504), std::string(6000 - 5504, 'x'));
}

TEST_F(SaveMenuCnf, ReplacesALowerCaseFileInPlace) {
    // DOS names are case-blind: the file copied in as menu.cnf is the one replaced.
    std::string old = blankImage();
    putWord(old, 0, 2);
    support::writeHostFile(dir / "menu.cnf", old + "tail");
    config::applyDefaults();
    menucnf::saveConfiguration();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // One entry means that no MENU.CNF was created beside menu.cnf. The content is then read under
    // whichever spelling the directory shows, as the test does not fix it.
    ASSERT_EQ(names.size(), 1u);
    const std::string bytes = support::readHostFile(dir / names[0]);
    // The extra 4 bytes are "tail", carried over from the file found under its lower-case name.
    EXPECT_EQ(bytes.size(), 5504u + 4);
    EXPECT_EQ(bytes.substr(offsetOf(22, 2), 8), "ECHO OFF");
}

}  // namespace
