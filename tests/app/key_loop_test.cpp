/*
 * Plays keys and passing time to the menu's main loop and checks what each leads to: a batch file,
 * a started phone program, another screen or nothing at all. The keys are queued on host and take
 * effect only inside runMenu(), which returns true when the program ended and false when it was
 * still waiting for a key as the script ran out. Checks on files and on app::menu therefore follow
 * that call, while checks on passing screens are queued between the keys.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/menu_fixture.h"
#include "app/menu_state.h"
#include "pc/kernel/kernel.h"
#include "pc/kernel/process/process.h"

namespace {

using namespace support;
namespace keys = pc::keys;

class KeyLoop : public apptest::MenuMachine {
  protected:
    // Every function n writes "ECHO n".
    void prepareNumberedFunctions(const std::string& ctrlShown) {
        prepareMenu([&](config::Configuration& c) {
            c.ctrlMenuShown = ctrlShown;
            for (int n = 1; n <= 20; ++n)
                c.menuFunctions[n].commands[1] = "ECHO " + std::to_string(n);
        });
    }
};

TEST_F(KeyLoop, FunctionKeysRunTheirFunctionWhetherOrNotTheCtrlBoxIsShown) {
    struct Case {
        pc::BiosKey key;
        int function;
    };
    // First, middle and last key of both groups; Ctrl-F5, for example, is function 10 + 5 = 15.
    const Case cases[] = {{keys::f(1), 1},      {keys::f(5), 5},      {keys::f(10), 10},
                          {keys::ctrlF(1), 11}, {keys::ctrlF(5), 15}, {keys::ctrlF(10), 20}};
    for (const char* shown : {"N", "Y"}) {
        for (const Case& c : cases) {
            prepareNumberedFunctions(shown);
            // The file of the round before must go, or a key that wrote nothing could pass on old
            // contents. Removing a file that does not exist is no error.
            std::filesystem::remove(dir / "NEXT.BAT");
            host.key(c.key);
            EXPECT_TRUE(runMenu()) << "function " << c.function;
            EXPECT_EQ(nextBat(), "ECHO " + std::to_string(c.function) + "\r\n\x1a")
                << "Ctrl box " << shown;
            EXPECT_EQ(app::menu.functionNumber, c.function);
        }
    }
}

TEST_F(KeyLoop, KeysWithoutAnActionChangeNothing) {
    prepareNumberedFunctions("Y");
    std::string before;
    // before is filled while runMenu() plays the script, so the comparison has to be queued too.
    // No time is advanced in between, which keeps the clock in the image the same.
    host.noKey().then([&] { before = apptest::screenImage(); });
    // Alt-F10 lies beyond the phone keys; Alt-F3 does nothing without DIALO.EXE.
    for (pc::BiosKey key :
         {keys::altF(10), keys::altF(3), keys::shiftF(1), keys::shiftF(10), keys::character('a'),
          keys::character('Z'), keys::character('1'), keys::enter, keys::escape, keys::up,
          keys::home, keys::ctrlEnd, keys::alt('C'), keys::altDigit('1')})
        host.key(key).noKey();
    host.then([&] { EXPECT_EQ(apptest::screenImage(), before); });
    EXPECT_FALSE(runMenu());
    EXPECT_FALSE(nextBatExists());
    EXPECT_EQ(host.beeps(), 0);
}

TEST_F(KeyLoop, AltFunctionKeysStartThePhoneProgramWithTheirDigit) {
    std::filesystem::path dialo = dir / "DIALO.EXE";
    writeHostFile(dialo, "#!/bin/sh\n");
    std::filesystem::permissions(dialo, std::filesystem::perms::owner_all);
    prepareMenu([](config::Configuration& c) { c.phoneMenuShown = "Y"; });
    std::vector<std::vector<std::string>> starts;
    // The replacer records the arguments instead of starting the program and then returns, so the
    // menu goes on to the next key.
    pc::kernel::process::setProcessReplacer(
        [&](const std::string&, const std::vector<std::string>& argv) { starts.push_back(argv); });
    host.key(keys::altF(3)).key(keys::altF(10)).key(keys::altF(9)).noKey();
    EXPECT_FALSE(runMenu());
    // The replacer holds a reference to the local starts and would outlive this test. It is taken
    // out before the ASSERT below, which may return early.
    pc::kernel::process::setProcessReplacer(nullptr);
    // Three keys but two starts: Alt-F10 in the middle must start nothing.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].back(), "3");
    EXPECT_EQ(starts[1].back(), "9");
    EXPECT_EQ(app::menu.featureNumber, 9);
    EXPECT_FALSE(nextBatExists());
}

TEST_F(KeyLoop, CtrlHomeOpensTheConfigurationScreenAndTheMenuIsDrawnAgain) {
    prepareMenu([](config::Configuration&) {});
    host.noKey()
        .advance(20)
        .noKey()
        .then([&] { EXPECT_EQ(screenText(1, 73, 7), "       "); })
        .key(keys::ctrlHome)
        .noKey()
        .then([&] { EXPECT_NE(screenText(1).find("CONFIGURATION SCREEN"), std::string::npos); })
        .key(keys::ctrlEnd)
        .noKey()
        .then([&] {
            // The notice line had been blanked after 20 seconds, so the release can only be back
            // because the whole screen was drawn again.
            EXPECT_EQ(screenText(1, 73, 7), "Rel 2.1");
            EXPECT_EQ(screenText(15, 4, 17), "\xBA F10 DOS       \xBA");
        });
    EXPECT_FALSE(runMenu());
}

TEST_F(KeyLoop, NoticeLineGoesAfterFourteenSecondsAndComesBackWithTheScreen) {
    host.setTime(10, 0, 0);
    prepareMenu([](config::Configuration&) {});
    host.noKey()
        .advance(14)
        .noKey()
        .then([&] {
            // The limit lies between 14 and 15 seconds: at 10:00:14 the line still stands, one
            // second later it is blank but keeps its attribute 15.
            EXPECT_EQ(screenText(2, 8, 8), "10:00:14");
            EXPECT_EQ(screenText(1, 73, 7), "Rel 2.1");
        })
        .advance(1)
        .noKey()
        .then([&] {
            EXPECT_EQ(screenText(1, 1, 79), std::string(79, ' '));
            EXPECT_EQ(attrAt(1, 1), 15);
            EXPECT_EQ(attrAt(1, 79), 15);
        })
        // F1 is "@H": after the help pages the main screen is drawn anew.
        .key(keys::f(1))
        .key(keys::f(1))
        .key(keys::f(1))
        .noKey()
        .then([&] {
            // The first F1 opens the help pages and the next two turn and end them. The count
            // starts afresh with this drawing at 10:00:15, so the line stays until 10:00:29 and is
            // gone at 10:00:30.
            EXPECT_EQ(screenText(1, 73, 7), "Rel 2.1");
            EXPECT_EQ(screenText(1, 1, ui::noticeText.size()), ui::noticeText);
        })
        .advance(14)
        .noKey()
        .then([&] { EXPECT_EQ(screenText(1, 73, 7), "Rel 2.1"); })
        .advance(1)
        .noKey()
        .then([&] { EXPECT_EQ(screenText(1, 73, 7), "       "); });
    EXPECT_FALSE(runMenu());
}

TEST_F(KeyLoop, NoticeLineDrawnJustBeforeMidnightStays) {
    host.setTime(23, 59, 50);
    prepareMenu([](config::Configuration&) {});
    host.noKey()
        .advance(20)
        .noKey()
        .then([&] {
            // In seconds of the day the line was drawn at 86390, while the clock now reads 10 and
            // later 610. Neither is past the drawing time, so the line stays although more than 14
            // seconds have gone by.
            EXPECT_EQ(screenText(2, 8, 8), "00:00:10");
            EXPECT_EQ(screenText(1, 73, 7), "Rel 2.1");
        })
        .advance(600)
        .noKey()
        .then([&] { EXPECT_EQ(screenText(1, 73, 7), "Rel 2.1"); });
    EXPECT_FALSE(runMenu());
}

}  // namespace
