/*
 * Runs menu functions and checks what each leaves behind: the bytes of NEXT.BAT, the screen, the
 * cursor and the files in the directory. The first test fills the configuration in memory and
 * calls app::runFunction directly; the others save a MENU.CNF, queue keys on the host and run the
 * whole menu. The order matters there: prepare the menu, queue the script, then run. A run gives
 * true when the program ended by itself and false when the script ran out with the menu still up,
 * so the result tells a written function from one that stays.
 */
#include "app/run_function.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "app/help_pages.h"
#include "app/menu_fixture.h"
#include "app/menu_state.h"
#include "dos/fatal.h"
#include "pc/kernel/host/fault_injection.h"

namespace {

using namespace support;
namespace keys = pc::keys;

class RunFunction : public apptest::MenuMachine {};

TEST_F(RunFunction, NextBatHoldsTheNonEmptyLinesAsTheyStand) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string bytes;
    };
    const std::string longLine = "COPY C:\\A\\VERY\\LONG\\PATH\\NAME.TXT D:\\TARGET";
    const Case cases[] = {
        {"lines 1 and 3", {"CD \\WORK", "", "WP"}, "CD \\WORK\r\nWP\r\n\x1a"},
        {"@ after line 1", {"ECHO OFF", "@D", "@ECHO HI"}, "ECHO OFF\r\n@D\r\n@ECHO HI\r\n\x1a"},
        {"all seven",
         {"1", "2", "3", "4", "5", "6", "7"},
         "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n\x1a"},
        {"only lines 1 and 7", {"X", "", "", "", "", "", "SIGNON"}, "X\r\nSIGNON\r\n\x1a"},
        // Typed in this run: blanks and PC characters as typed, longer than MENU.CNF keeps.
        {"as typed",
         {"  DIR  ", "d\xE9j\xE0", longLine},
         "  DIR  \r\nd\xE9j\xE0\r\n" + longLine + "\r\n\x1a"},
    };
    for (const Case& c : cases) {
        // Starts each case afresh, so that neither commands nor program state carry over from the
        // case before.
        reboot();
        config::applyDefaults();
        // Command lines count from 1 and the vector from 0. Lines that a case does not list keep
        // what applyDefaults gave them.
        for (size_t n = 0; n < c.lines.size(); ++n)
            config::configuration.menuFunctions[4].commands[n + 1] = c.lines[n];
        app::menu.functionNumber = 4;
        app::FunctionOutcome outcome = app::FunctionOutcome::Stay;
        EXPECT_TRUE(run([&] { outcome = app::runFunction(); })) << c.what;
        EXPECT_EQ(outcome, app::FunctionOutcome::ProgramEnds) << c.what;
        EXPECT_EQ(nextBat(), c.bytes) << c.what;
    }
}

TEST_F(RunFunction, FunctionFromMenuCnfIsWrittenByItsKey) {
    prepareFunction(4, {"CD \\WORK", "", "WP", "", "", "", "SIGNON"});
    host.key(keys::f(4));
    EXPECT_TRUE(runMenu());
    EXPECT_EQ(nextBat(), "CD \\WORK\r\nWP\r\nSIGNON\r\n\x1a");
}

TEST_F(RunFunction, AnOldNextBatIsReplacedNotAppended) {
    // Far longer than the new content, so any old bytes left behind the new ones would show in the
    // comparison.
    writeHostFile(dir / "NEXT.BAT", std::string(3000, 'x'));
    prepareFunction(2, {"ECHO NEW"});
    host.key(keys::f(2));
    EXPECT_TRUE(runMenu());
    EXPECT_EQ(nextBat(), "ECHO NEW\r\n\x1a");
    // The name used while saving must be gone once NEXT.BAT is in place.
    EXPECT_FALSE(std::filesystem::exists(dir / "NEXT.$$$"));
}

TEST_F(RunFunction, FunctionsThatDoNothingLeaveTheScreenAsItIs) {
    struct Case {
        const char* what;
        std::initializer_list<std::string> lines;
    };
    const Case cases[] = {
        {"empty line 1", {"", "", "ECHO THREE"}},
        {"@ and another letter", {"@X", "ECHO TWO"}},
        {"@ alone", {"@"}},
        {"@ and a blank", {"@ D"}},
    };
    for (const Case& c : cases) {
        prepareFunction(3, c.lines);
        std::string before;
        // The second picture replaces the first, so the comparison is with the settled screen,
        // from which the notice has gone.
        host.noKey()
            .then([&] { before = apptest::screenImage(); })
            .advance(20)  // long enough for the notice line to go, were the screen drawn anew
            .noKey()
            .then([&] { before = apptest::screenImage(); })
            .key(keys::f(3))
            .noKey()
            .then([&] { EXPECT_EQ(apptest::screenImage(), before) << c.what; });
        EXPECT_FALSE(runMenu()) << c.what;
        EXPECT_FALSE(nextBatExists()) << c.what;
    }
}

TEST_F(RunFunction, DiskManagerEntryShowsTheDiskManagerThenAFreshMainScreen) {
    for (const std::string entry : {"@D", "@d", "@D  Disk Management"}) {
        prepareFunction(6, {entry, "ECHO NOT WRITTEN"});
        host.noKey()
            .advance(20)
            .noKey()
            .then([&] { EXPECT_EQ(screenText(1, 73, 7), "       "); })
            .key(keys::f(6))
            .noKey()
            .then([&] {
                EXPECT_EQ(screenText(1, 20, 39), "GALLIVORNDESKMAT DISK MANAGEMENT SCREEN")
                    << entry;
            })
            .key(keys::f(10))
            .noKey()
            .then([&] {
                // The release text had gone before F6 was pressed, so its return shows that the
                // main screen was drawn anew and not just put back.
                EXPECT_EQ(screenText(1, 73, 7), "Rel 2.1") << entry;
                EXPECT_EQ(screenText(11, 4, 17), "\xBA F6            \xBA");
                EXPECT_TRUE(cursor().hidden);
            });
        EXPECT_FALSE(runMenu());
        EXPECT_FALSE(nextBatExists());
    }
}

TEST_F(RunFunction, HelpEntryShowsTheHelpPagesInAnyCase) {
    // Only the two characters "@H" count, in either case; "@hx" shows that what follows needs no
    // blank before it.
    for (const std::string entry : {"@H", "@h", "@H  Help Screen", "@hx"}) {
        prepareFunction(7, {entry});
        host.key(keys::f(7))
            .then([&] { EXPECT_EQ(screenText(2, 10, 58), app::helpLines[1]) << entry; })
            .key(keys::f(7))
            .key(keys::f(7))
            .noKey()
            .then([&] { EXPECT_EQ(screenText(15, 4, 17), "\xBA F10 DOS       \xBA"); });
        EXPECT_FALSE(runMenu());
        EXPECT_FALSE(nextBatExists());
    }
}

TEST_F(RunFunction, ProgramEndsWithABlankScreenAndTheNormalCursorOnRow22) {
    for (bool monochrome : {false, true}) {
        // Must come before prepareMenu, whose reboot reads the option.
        options.monochrome = monochrome;
        prepareMenu([](config::Configuration&) {});
        host.key(keys::f(10));
        EXPECT_TRUE(runMenu());
        EXPECT_EQ(nextBat(), "ECHO OFF\r\n\x1a");
        EXPECT_TRUE(apptest::screenBlank());
        CursorInfo c = cursor();
        EXPECT_EQ(c.row, 22);
        EXPECT_EQ(c.column, 1);
        EXPECT_FALSE(c.hidden);
        EXPECT_EQ(c.startLine, monochrome ? 11 : 6);
        EXPECT_EQ(c.endLine, monochrome ? 12 : 7);
    }
}

TEST_F(RunFunction, FailedWriteLeavesNoNextBatAndNamesTheFile) {
    prepareFunction(5, {"ECHO NEW"});
    writeHostFile(dir / "NEXT.BAT", "OLD COMMAND\r\n\x1a");
    // The failure is armed from within the run, just ahead of F5, so that it strikes the saving of
    // NEXT.BAT and not the files written to prepare the test.
    host.then([] {
            pc::kernel::host::failNextHostOperation(ENOSPC, 1,
                                                    pc::kernel::host::HostOperations::Writing);
        })
        .key(keys::f(5));
    try {
        runMenu();
        // Reached only if runMenu returns normally; without it a missing exception would let the
        // test go on unnoticed.
        ADD_FAILURE() << "no fatal stop";
    } catch (const dos::FatalError& e) {
        EXPECT_EQ(std::string(e.what()), "NEXT.BAT (" + (dir / "NEXT.BAT").string() +
                                             "): cannot save: No space left on device");
    }
    // The calling batch finds no old NEXT.BAT to run instead, and nothing else is left.
    EXPECT_FALSE(nextBatExists());
    // MENU.CNF may be the only entry left, which also rules out a half-written file under another
    // name.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename(), "MENU.CNF");
}

}  // namespace
