// A save from the configuration screen that fails costs nothing: the cause
// on row 3 with the beep until a key, the old MENU.CNF as it was, the
// changes kept in memory and on the main screen, and the next Ctrl-End
// saves them once there is room.

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>

#include "app/menu_fixture.h"
#include "pc/kernel/host/fault_injection.h"
#include "support/file_size_limit.h"

namespace {

using namespace support;
namespace keys = pc::keys;

class FailedConfigSave : public apptest::MenuMachine {};

TEST_F(FailedConfigSave, KeepsTheChangesAndTriesAgain) {
    struct Case {
        const char* what;
        std::function<void(std::optional<FileSizeLimit>&)> fill;  // the disk before Ctrl-End
        std::string message;
    };
    const Case cases[] = {
        {"a full disk",
         [](std::optional<FileSizeLimit>&) {
             pc::kernel::host::failNextHostOperation(ENOSPC, 1,
                                                     pc::kernel::host::HostOperations::Writing);
         },
         "MENU.CNF not saved: No space left on device"},
        {"a disk that fills up part-way",
         [](std::optional<FileSizeLimit>& limit) { limit.emplace(3000); },
         "MENU.CNF not saved: File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepareMenu([](config::Configuration&) {});
        const std::string old = readHostFile(dir / "MENU.CNF");
        std::optional<FileSizeLimit> limit;
        int beepsBefore = 0;
        host.key(keys::ctrlHome)
            .key(keys::character('I'))  // the Ctrl box shown
            .then([&] {
                beepsBefore = host.beeps();
                c.fill(limit);
            })
            .key(keys::ctrlEnd)
            .noKey()
            .then([&] {
                limit.reset();
                // The message alone from column 30 to the end of the row.
                std::string row = c.message;
                row.resize(51, ' ');
                EXPECT_EQ(screenText(3, 30, 51), row);
                EXPECT_EQ(host.beeps(), beepsBefore + 1);
                EXPECT_TRUE(readHostFile(dir / "MENU.CNF") == old) << "the old file changed";
            })
            .key(keys::character(' '))
            .noKey()
            .then([&] {
                // The main screen, row 3 whole, with the change in force.
                EXPECT_EQ(screenText(3, 7, 10), "12-22-2026");
                EXPECT_EQ(screenText(3, 17, 64), std::string(64, ' '));
                EXPECT_EQ(screenText(6, 4, 17), "\xBA F1  Help      \xBA");
                EXPECT_EQ(screenText(5, 69, 4), "Ctrl");
            })
            // In and out without a new change: what is still unsaved is saved now.
            .key(keys::ctrlHome)
            .key(keys::ctrlEnd)
            .key(keys::f(10));
        EXPECT_TRUE(runMenu());
        const std::string saved = readHostFile(dir / "MENU.CNF");
        ASSERT_EQ(saved.size(), 5504u);
        EXPECT_EQ(saved[3], 'Y');
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir))
            ++entries;
        EXPECT_EQ(entries, 2) << "MENU.CNF and NEXT.BAT, and nothing left behind";
        std::filesystem::remove(dir / "NEXT.BAT");
    }
}

}  // namespace
