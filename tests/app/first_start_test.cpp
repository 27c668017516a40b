#include <gtest/gtest.h>

#include "app/help_pages.h"
#include "app/menu_fixture.h"
#include "pc/pc.h"

namespace {

using namespace support;
using pc::keys::f;

class FirstStart : public apptest::MenuMachine {};

// The main screen of the default configuration, in the order it is drawn.
void expectDefaultMainScreen() {
    // Titles in attribute 7 at column 28 of rows 4, 7 and 10.
    EXPECT_EQ(screenText(4, 28, 24), "      Kestrelbound, Inc.");
    EXPECT_EQ(screenText(7, 28, 24), "         Menu & Disk    ");
    EXPECT_EQ(screenText(10, 28, 24), "           Manager      ");
    EXPECT_EQ(attrAt(4, 34), 7);
    // Notice line and release in attribute 15.
    EXPECT_EQ(screenText(1, 1, ui::noticeText.size()), ui::noticeText);
    EXPECT_EQ(screenText(1, 73, 7), "Rel 2.1");
    EXPECT_EQ(attrAt(1, 1), 15);
    EXPECT_EQ(attrAt(1, 73), 15);
    // The function box, rows 5-16, columns 4-20.
    EXPECT_EQ(screenText(5, 4, 17), "\xC9" + std::string(15, '\xCD') + "\xBB");
    EXPECT_EQ(screenText(6, 4, 17), "\xBA F1  Help      \xBA");
    EXPECT_EQ(screenText(7, 4, 17), "\xBA F2            \xBA");
    EXPECT_EQ(screenText(14, 4, 17), "\xBA F9  Disk Mgr  \xBA");
    EXPECT_EQ(screenText(15, 4, 17), "\xBA F10 DOS       \xBA");
    EXPECT_EQ(screenText(16, 4, 17), "\xC8" + std::string(15, '\xCD') + "\xBC");
    EXPECT_EQ(attrAt(6, 9), 7);
    // No Ctrl box and no phone box.
    EXPECT_EQ(screenText(5, 61, 17), std::string(17, ' '));
    EXPECT_EQ(screenText(13, 33, 17), std::string(17, ' '));
    EXPECT_EQ(screenText(12, 39, 5), "     ");
    // The date under the clock.
    EXPECT_EQ(screenText(3, 7, 10), "12-22-2026");
    EXPECT_EQ(attrAt(3, 7), 7);
}

TEST_F(FirstStart, HelpPagesFirstThenMainScreenWithHint) {
    host.noKey()
        .then([&] {
            // MENU.CNF is written before the help pages are shown.
            ASSERT_TRUE(std::filesystem::exists(dir / "MENU.CNF"));
            EXPECT_EQ(std::filesystem::file_size(dir / "MENU.CNF"), 5504u);
            std::string cnf = readHostFile(dir / "MENU.CNF");
            EXPECT_EQ(cnf.substr(0, 11), std::string("\x02\x00NNN\x01\x00\x01\x00"
                                                     "CM",
                                                     11));
            EXPECT_EQ(screenText(2, 10, 58), app::helpLines[1]);
            EXPECT_EQ(screenText(25, 10, 58), app::helpLines[24]);
        })
        .key(pc::keys::up)
        .then([&] { EXPECT_EQ(screenText(2, 10, 58), app::helpLines[25]); })
        // F10 ends page 2 and is not passed on: it would end the program.
        .key(f(10))
        .noKey()
        .then([&] {
            expectDefaultMainScreen();
            EXPECT_EQ(screenText(25, 61, 19), "Ctrl Home:Configure");
            EXPECT_EQ(attrAt(25, 61), 0x70);
            EXPECT_EQ(screenText(2, 8, 8), "10:00:00");
            EXPECT_FALSE(nextBatExists());
        })
        // F1 is "@H": the help pages, then the main screen keeps its hint.
        .key(f(1))
        .key(pc::keys::character('x'))
        .key(pc::keys::enter)
        .noKey()
        .then([&] {
            EXPECT_EQ(screenText(6, 4, 17), "\xBA F1  Help      \xBA");
            EXPECT_EQ(screenText(25, 61, 19), "Ctrl Home:Configure");
        });
    EXPECT_FALSE(runMenu());
    EXPECT_EQ(pc::machine().peekWord(0, 0x04F2), pc::layout::pspSegment);
}

TEST_F(FirstStart, NextStartShowsNeitherHelpNorHint) {
    host.key(f(10)).key(f(10)).key(f(10));
    ASSERT_TRUE(runMenu());
    reboot();
    host.noKey().then([&] {
        expectDefaultMainScreen();
        EXPECT_EQ(screenText(25), std::string(80, ' '));
    });
    EXPECT_FALSE(runMenu());
}

TEST_F(FirstStart, LaterVersionOfMenuCnfIsLeftUntilTheUserSaves) {
    std::string cnf(5504 + 10, 'z');
    cnf[0] = 3;
    cnf[1] = 0;
    writeHostFile(dir / "MENU.CNF", cnf);
    // The run goes by the defaults, with the help pages of a first start.
    host.noKey()
        .then([&] { EXPECT_EQ(screenText(2, 10, 58), app::helpLines[1]); })
        .key(pc::keys::character('a'))
        .key(pc::keys::character('b'))
        .noKey()
        .then([&] { EXPECT_EQ(screenText(25, 61, 19), "Ctrl Home:Configure"); })
        // In and out of the configuration screen without a change.
        .key(pc::keys::ctrlHome)
        .key(pc::keys::ctrlEnd)
        .key(f(10));
    EXPECT_TRUE(runMenu());
    EXPECT_TRUE(readHostFile(dir / "MENU.CNF") == cnf) << "the later version's file was changed";
    EXPECT_EQ(nextBat(), "ECHO OFF\r\n\x1a");

    // A save from the configuration screen writes it in this version,
    // keeping what follows record 43.
    reboot();
    host.key(pc::keys::character('a'))
        .key(pc::keys::character('b'))
        .key(pc::keys::ctrlHome)
        .key(pc::keys::character('I'))
        .key(pc::keys::ctrlEnd)
        .key(f(10));
    EXPECT_TRUE(runMenu());
    std::string written = readHostFile(dir / "MENU.CNF");
    ASSERT_EQ(written.size(), cnf.size());
    EXPECT_EQ(written.substr(0, 4), std::string("\x02\x00NY", 4));
    EXPECT_EQ(written.substr(5504), std::string(10, 'z'));
}

}  // namespace
