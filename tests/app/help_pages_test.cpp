/*
 * Runs the real menu on a scripted machine and compares the two help pages, cell by cell, with the
 * fixed text lines and the configured colour. Each test queues keys and checks on host first.
 * runMenu() then plays them in order, so a check sees the screen as it stands at its place in the
 * script.
 */
#include "app/help_pages.h"

#include <gtest/gtest.h>

#include "app/menu_fixture.h"

namespace {

using namespace support;
namespace keys = pc::keys;
using app::helpLines;

class HelpPages : public apptest::MenuMachine {
  protected:
    void expectPage(int page, int attribute) {
        EXPECT_EQ(screenText(1), std::string(80, ' '));
        for (int k = 1; k <= 24; ++k) {
            std::string row = screenText(k + 1);
            EXPECT_EQ(row.substr(0, 9), std::string(9, ' ')) << "row " << k + 1;
            EXPECT_EQ(row.substr(9, 58), helpLines[(page - 1) * 24 + k]) << "row " << k + 1;
            EXPECT_EQ(row.substr(67), std::string(13, ' ')) << "row " << k + 1;
            EXPECT_EQ(attrAt(k + 1, 10), attribute);
            EXPECT_EQ(attrAt(k + 1, 67), attribute);
        }
    }
};

TEST_F(HelpPages, EveryLineIsFiftyEightCharactersWithTheFixedTexts) {
    for (int n = 1; n <= 48; ++n) EXPECT_EQ(helpLines[n].size(), 58u) << "line " << n;
    // For a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole string is erased.
    auto trimmed = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
    EXPECT_EQ(trimmed(helpLines[1]), "KESTRELBOUND GALLIVORNDESKMAT - Version 2.1 - HELP Screen");
    EXPECT_EQ(trimmed(helpLines[10]), "This is called the Disk Manager.");
    EXPECT_EQ(trimmed(helpLines[24]), "Press any key to go to next page");
    EXPECT_EQ(trimmed(helpLines[25]), "KESTRELBOUND GALLIVORNDESKMAT -    Page  2   - HELP Screen");
    EXPECT_EQ(trimmed(helpLines[30]), "        Line 1    CD \\MENU");
    EXPECT_EQ(trimmed(helpLines[31]), "        Line 1    TORVA");
    EXPECT_EQ(trimmed(helpLines[32]), "        Line 2    NEXT");
    EXPECT_EQ(trimmed(helpLines[35]), "program to track how much time you are in a given program.");
    EXPECT_EQ(trimmed(helpLines[48]), "Press any key to return");
    for (int blank : {2, 11, 19, 23, 26, 33, 36, 41, 44, 45, 46, 47})
        EXPECT_EQ(helpLines[blank], std::string(58, ' ')) << "line " << blank;
}

TEST_F(HelpPages, AnyKeyTurnsThePageAndPageTwoCoversPageOne) {
    prepareMenu([](config::Configuration& c) {
        c.monitorType = "C";
        c.colorSlots[0] = 11;
    });
    // From a full main screen, so that the clear before page 1 shows too.
    host.noKey()
        .key(keys::f(1))
        .then([&] { expectPage(1, 11); })
        .advance(5)  // the clock is not kept running on the help pages
        .noKey(3)
        .then([&] { expectPage(1, 11); })
        .key(keys::character('q'))
        .then([&] { expectPage(2, 11); })
        .key(keys::left)
        .noKey()
        .then([&] {
            EXPECT_EQ(screenText(15, 4, 17), "\xBA F10 DOS       \xBA");
            // The five seconds passed while page 1 was up, and show only once the main screen is
            // drawn again.
            EXPECT_EQ(screenText(2, 8, 8), "10:00:05");
        });
    EXPECT_FALSE(runMenu());
}

TEST_F(HelpPages, MonochromeTextIsWhiteOnBlack) {
    // The monitor type is left at its default here, so the 12 in slot 0 must not reach the screen
    // and attribute 7 is expected.
    prepareMenu([](config::Configuration& c) { c.colorSlots[0] = 12; });
    host.key(keys::f(1)).then([&] { expectPage(1, 7); });
    EXPECT_FALSE(runMenu());
}

}  // namespace
