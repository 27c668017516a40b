/*
 * Draws the main screen under different configurations and adapters and checks boxes, labels and
 * attributes at fixed rows and columns. prepareFullMenu() gives nearly every colour slot a value
 * of its own, so an attribute on the screen tells which slot it came from. The checks are queued
 * on host and run inside runMenu(); those after it see the screen the program left.
 */
#include <gtest/gtest.h>

#include "app/menu_fixture.h"

namespace {

using namespace support;

class MainScreen : public apptest::MenuMachine {
  protected:
    // Both optional boxes switched on, colour monitor, distinct colours.
    void prepareFullMenu() {
        // The colour monitor is needed for the slots to count. Labels are padded to ten characters
        // to fill the box: border, five cells for the key name, ten for the label and border make
        // 17.
        prepareMenu([](config::Configuration& c) {
            c.monitorType = "C";
            c.ctrlMenuShown = "Y";
            c.phoneMenuShown = "Y";
            c.colorSlots = {1, 2, 3, 4, 5, 6, 7 + 16, 3};
            c.menuFunctions[11].label = "Eleven    ";
            c.menuFunctions[20].label = "Twenty    ";
            c.phoneMenuLabels[1] = "Call home ";
            c.phoneMenuLabels[9] = "Nine      ";
        });
    }
};

TEST_F(MainScreen, OptionalBoxesAndTheirWordsInTheirColours) {
    // An empty file will do, as the box depends on the program being there and nothing here starts
    // it.
    writeHostFile(dir / "DIALO.EXE", "");
    prepareFullMenu();
    host.noKey().then([&] {
        // Title lines in the attributes of slots 0-2.
        EXPECT_EQ(attrAt(4, 34), 1);
        EXPECT_EQ(attrAt(7, 37), 2);
        EXPECT_EQ(attrAt(10, 39), 3);
        // Phone box at rows 13-24, columns 33-49, with "Alt" over its top border.
        EXPECT_EQ(screenText(13, 33, 17),
                  "\xC9" + std::string(6, '\xCD') + "Alt" + std::string(6, '\xCD') + "\xBB");
        EXPECT_EQ(screenText(12, 39, 5), "VOICE");
        EXPECT_EQ(screenText(14, 33, 17), "\xBA F1  Call home \xBA");
        EXPECT_EQ(screenText(22, 33, 17), "\xBA F9  Nine      \xBA");
        // Only labels 1-9 can be told from the configuration here; FEATURES on F10 is none of the
        // labels set above.
        EXPECT_EQ(screenText(23, 33, 17), "\xBA F10 FEATURES  \xBA");
        EXPECT_EQ(screenText(24, 33, 17), "\xC8" + std::string(15, '\xCD') + "\xBC");
        EXPECT_EQ(attrAt(12, 39), 5);
        EXPECT_EQ(attrAt(13, 40), 5);
        EXPECT_EQ(attrAt(23, 40), 5);
        // Ctrl box at rows 5-16, columns 61-77, functions 11-20.
        EXPECT_EQ(screenText(5, 69, 4), "Ctrl");
        // Function n stands on row n - 5, so 11 is on row 6 and 20 on row 15, each under its key
        // name F1 to F10.
        EXPECT_EQ(screenText(6, 61, 17), "\xBA F1  Eleven    \xBA");
        EXPECT_EQ(screenText(15, 61, 17), "\xBA F10 Twenty    \xBA");
        EXPECT_EQ(attrAt(5, 69), 4);
        EXPECT_EQ(attrAt(6, 61), 4);
        // The plain function box shares slot 3 with the Ctrl box.
        EXPECT_EQ(attrAt(6, 9), 4);
        // Clock and date in slot 5; notice in 15.
        EXPECT_EQ(attrAt(2, 8), 6);
        EXPECT_EQ(attrAt(3, 7), 6);
        EXPECT_EQ(attrAt(1, 1), 15);
        // Not a first start: no hint.
        EXPECT_EQ(screenText(25, 61, 19), std::string(19, ' '));
        EXPECT_TRUE(cursor().hidden);
    });
    // From the main screen on, screen clears use slot 6 (blinking light grey).
    host.key(pc::keys::f(10));
    EXPECT_TRUE(runMenu());
    EXPECT_TRUE(apptest::screenBlank());
    // Slot 6 holds 7 + 16 = 23. The 16 asks for blinking, which is bit 0x80 of the attribute, so
    // 23 becomes 0x80 + 7 = 0x87. The opposite corner is checked as well, to show that the clear
    // covers the whole screen.
    EXPECT_EQ(attrAt(1, 1), 0x87);
    EXPECT_EQ(attrAt(25, 80), 0x87);
}

TEST_F(MainScreen, PhoneBoxNeedsThePhoneProgram) {
    // The configuration asks for the phone box, but DIALO.EXE is not there. The Ctrl box checked
    // at the end shows that the same configuration was otherwise followed.
    prepareFullMenu();
    host.noKey().then([&] {
        EXPECT_EQ(screenText(12, 33, 17), std::string(17, ' '));
        EXPECT_EQ(screenText(13, 33, 17), std::string(17, ' '));
        EXPECT_EQ(screenText(23, 33, 17), std::string(17, ' '));
        EXPECT_EQ(screenText(5, 69, 4), "Ctrl");
    });
    EXPECT_FALSE(runMenu());
}

TEST_F(MainScreen, MonochromeAdapterDrawsInVideoSegmentB000) {
    // Set before runMenu(), so that the program meets the monochrome adapter from its start.
    options.monochrome = true;
    prepareMenu([](config::Configuration&) {});
    host.noKey().then([&] {
        EXPECT_EQ(pc::machine().videoSegment(), pc::layout::monoVideoSegment);
        EXPECT_EQ(screenText(15, 4, 17), "\xBA F10 DOS       \xBA");
        EXPECT_EQ(attrAt(1, 73), 15);
    });
    EXPECT_FALSE(runMenu());
}

}  // namespace
