// A first start where MENU.CNF cannot be written: the program stops before
// it shows anything of the menu, says which file and why, and leaves the
// directory as it found it.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <string>

#include "app/help_pages.h"
#include "app/menu_fixture.h"
#include "dos/fatal.h"
#include "pc/kernel/host/fault_injection.h"
#include "support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

using support::FileSizeLimit;

class FailedFirstStart : public apptest::MenuMachine {
  protected:
    // Starts the program, expecting the fatal stop; returns its message.
    std::string startFails() {
        std::string message;
        bool returned = false;
        const bool ended = run([&] {
            try {
                app::runTorva();
                returned = true;
            } catch (const dos::FatalError& error) {
                message = error.what();
            }
        });
        EXPECT_TRUE(ended) << "the program waited for a key";
        EXPECT_FALSE(returned) << "the start reported success";
        return message;
    }

    // Nothing of ours is left behind: no MENU.CNF and no file beside it.
    void expectNothingWritten() {
        EXPECT_FALSE(fs::is_regular_file(dir / "MENU.CNF"));
        expectNothingElse();
    }
    void expectNothingElse() {
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename(), "MENU.CNF") << "left behind";
    }
};

TEST_F(FailedFirstStart, StopsNamingMenuCnfAndTheCause) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> refuse;  // before the start
        rlim_t room;                                  // bytes a file may grow to; 0: no limit
        const char* message;                          // after "MENU.CNF (host path): "
    };
    const Case cases[] = {
        {"a directory named MENU.CNF",
         [](const fs::path& d) { fs::create_directory(d / "MENU.CNF"); }, 0,
         "cannot open for reading: Is a directory"},
        {"a write-protected disk",
         [](const fs::path&) {
             pc::kernel::host::failNextHostOperation(EROFS, 1,
                                                     pc::kernel::host::HostOperations::Writing);
         },
         0, "cannot save: Read-only file system"},
        {"a disk full before the first byte", [](const fs::path&) {}, 1,
         "cannot save: File too large"},
        {"a disk that fills up part-way", [](const fs::path&) {}, 1000,
         "cannot save: File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reboot();
        c.refuse(dir);
        std::string message;
        if (c.room != 0) {
            FileSizeLimit limit(c.room);
            message = startFails();
        } else {
            message = startFails();
        }
        pc::kernel::host::failNextHostOperation(0);
        EXPECT_EQ(message, "MENU.CNF (" + (dir / "MENU.CNF").string() + "): " + c.message);
        expectNothingWritten();
        // No help page was shown: the start stopped before it.
        EXPECT_TRUE(apptest::screenBlank());
        std::error_code ignored;
        fs::remove(dir / "MENU.CNF", ignored);
    }
}

TEST_F(FailedFirstStart, WhatWasInTheWayIsLeftAlone) {
    fs::create_directory(dir / "MENU.CNF");
    support::writeHostFile(dir / "MENU.CNF" / "KEEP.TXT", "kept");
    startFails();
    EXPECT_EQ(support::readHostFile(dir / "MENU.CNF" / "KEEP.TXT"), "kept");
    expectNothingWritten();
}

TEST_F(FailedFirstStart, NextStartWithRoomIsAFirstStart) {
    // A failed first start leaves nothing that the next start would take
    // for a configuration of the user's.
    {
        FileSizeLimit limit(1000);
        startFails();
    }
    reboot();
    host.noKey().then([&] {
        EXPECT_EQ(fs::file_size(dir / "MENU.CNF"), 5504u);
        expectNothingElse();
        EXPECT_EQ(support::screenText(2, 10, 58), app::helpLines[1]);
    });
    EXPECT_FALSE(runMenu());
}

}  // namespace
