// The first start with a site menu: torva/MENU.CNF under $XDG_CONFIG_DIRS
// becomes the user's MENU.CNF, the same bytes with the user's own mode,
// and the help pages are shown as at any first start. A site file that
// cannot be used is not: the defaults come instead, and the user is told why.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/help_pages.h"
#include "app/menu_fixture.h"
#include "dos/replacement_report.h"
#include "menucnf/records_of.h"
#include "support/other_user.h"
#include "support/scoped_environment.h"

namespace {

namespace fs = std::filesystem;

using support::readHostFile;
using support::screenText;
using support::writeHostFile;

using menucnf_test::recordsOf;

// The site's menu: its own first function and title.
const std::string siteRecords = recordsOf([](config::Configuration& c) {
    c.menuFunctions[1].label = "Office    ";
    c.menuFunctions[1].commands[1] = "echo office";
    c.titleLines[1] = "      Site Title";
});

class SiteMenu : public apptest::MenuMachine {
  protected:
    fs::path siteFile(const fs::path& directory) { return directory / "torva" / "MENU.CNF"; }
    void putSiteMenu(const fs::path& directory, const std::string& bytes) {
        fs::create_directories(directory / "torva");
        writeHostFile(siteFile(directory), bytes);
    }

    // A first start up to the main screen: the help pages, then `check`.
    void firstStart(const std::function<void()>& check) {
        host.noKey()
            .then([&] { EXPECT_EQ(screenText(2, 10, 58), app::helpLines[1]); })
            .key(pc::keys::enter)
            .key(pc::keys::enter)
            .noKey()
            .then(check);
        EXPECT_FALSE(runMenu());
    }
};

TEST_F(SiteMenu, FirstStartCopiesItWithTheUsersOwnMode) {
    // A site file with a tail after record 43, which the copy keeps too.
    const std::string site = siteRecords + "kept tail";
    putSiteMenu(siteDirectory(), site);
    fs::permissions(siteFile(siteDirectory()), fs::perms::owner_read | fs::perms::group_read);
    const mode_t kept = ::umask(027);
    firstStart([&] {
        EXPECT_EQ(screenText(6, 4, 17), "\xBA F1  Office    \xBA");
        EXPECT_EQ(screenText(4, 28, 16), "      Site Title");
        EXPECT_EQ(screenText(25, 61, 19), "Ctrl Home:Configure");
    });
    ::umask(kept);
    EXPECT_TRUE(readHostFile(dir / "MENU.CNF") == site);
    EXPECT_EQ(fs::status(dir / "MENU.CNF").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(menucnf::menuCnf.siteMenuProblem, "");
    // The site file is the site's still.
    EXPECT_TRUE(readHostFile(siteFile(siteDirectory())) == site);

    // From now on the user's own file counts: no help pages, no site menu.
    putSiteMenu(siteDirectory(), recordsOf());
    reboot();
    host.noKey().then([&] { EXPECT_EQ(screenText(6, 4, 17), "\xBA F1  Office    \xBA"); });
    EXPECT_FALSE(runMenu());
}

TEST_F(SiteMenu, FirstDirectoryOfXdgConfigDirsThatHasOneWins) {
    const fs::path missing = dir / "nothing", second = dir / "second", third = dir / "third";
    putSiteMenu(second, siteRecords);
    putSiteMenu(third, recordsOf());
    support::ScopedEnvironment dirs("XDG_CONFIG_DIRS", "relative:" + missing.string() + "::" +
                                                           second.string() + ":" + third.string());
    firstStart([&] { EXPECT_EQ(screenText(6, 4, 17), "\xBA F1  Office    \xBA"); });
    EXPECT_TRUE(readHostFile(dir / "MENU.CNF") == siteRecords);
}

TEST_F(SiteMenu, OneThatCannotBeUsedGivesTheDefaultsAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> make;
        std::string problem;
    };
    std::string later = siteRecords;
    later[0] = 3;
    const Case cases[] = {
        {"short", [](const fs::path& f) { writeHostFile(f, siteRecords.substr(0, 300)); },
         "only 300 bytes: a MENU.CNF holds 43 records of 128 bytes (5,504 bytes)"},
        {"later version", [&](const fs::path& f) { writeHostFile(f, later); },
         "version 3 is above 2, the highest this program reads"},
        {"a directory", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file"},
        {"too large",
         [](const fs::path& f) { writeHostFile(f, siteRecords + std::string(70000, 'x')); },
         "larger than 64 KiB"},
        {"a link to nothing", [](const fs::path& f) { fs::create_symlink("gone", f); },
         ""},  // that is no site menu at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(siteDirectory());
        fs::remove(dir / "MENU.CNF");
        fs::create_directories(siteDirectory() / "torva");
        c.make(siteFile(siteDirectory()));
        reboot();
        firstStart([&] { EXPECT_EQ(screenText(6, 4, 17), "\xBA F1  Help      \xBA"); });
        EXPECT_TRUE(readHostFile(dir / "MENU.CNF") == recordsOf());
        const std::string told = c.problem.empty()
                                     ? ""
                                     : siteFile(siteDirectory()).string() + ": not used (" +
                                           c.problem + "); the built-in menu was taken";
        EXPECT_EQ(menucnf::menuCnf.siteMenuProblem, told);
        // Without a runner to take it, the note waits for torva's end.
        if (!told.empty()) {
            ASSERT_FALSE(dos::unreportedNotes().empty());
            EXPECT_EQ(dos::unreportedNotes().back(), told);
        }
    }
}

// As a user: root reads any file.
TEST_F(SiteMenu, UnreadableOneGivesTheDefaults) {
    putSiteMenu(siteDirectory(), siteRecords);
    fs::permissions(siteFile(siteDirectory()), fs::perms::none);
    std::string why;
    const bool ran = support::asUnprivilegedUser(
        dir,
        [&] {
            firstStart([&] { EXPECT_EQ(screenText(6, 4, 17), "\xBA F1  Help      \xBA"); });
            EXPECT_EQ(menucnf::menuCnf.siteMenuProblem,
                      siteFile(siteDirectory()).string() +
                          ": not used (Permission denied); the built-in menu was taken");
        },
        why);
    if (!ran) GTEST_SKIP() << why;
}

TEST_F(SiteMenu, LaterVersionFileOfTheUserIsLeftAsItIs) {
    putSiteMenu(siteDirectory(), siteRecords);
    std::string later = recordsOf();
    later[0] = 3;
    writeHostFile(dir / "MENU.CNF", later);
    firstStart([&] { EXPECT_EQ(screenText(6, 4, 17), "\xBA F1  Help      \xBA"); });
    EXPECT_TRUE(readHostFile(dir / "MENU.CNF") == later);
}

}  // namespace
