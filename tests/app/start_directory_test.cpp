// The menu runs in the directory it was started in, or not at all: a
// directory DOS cannot reach (outside every drive, or deeper than a DOS
// path of 64 characters) is refused before anything is written.

#include "app/start_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/menu_fixture.h"
#include "dos/fatal.h"
#include "support/scoped_environment.h"

namespace {

namespace fs = std::filesystem;

class StartDirectory : public apptest::MenuMachine {
  protected:
    // Boots in `start` and runs the menu as torva does; the refusal's message.
    std::string startIn(const fs::path& start) {
        options.workingDirectory = start;
        reboot();
        std::string message;
        host.key(pc::keys::f(10)).key(pc::keys::f(10)).key(pc::keys::f(10));
        run([&] {
            try {
                app::runTorva(start);
            } catch (const dos::FatalError& error) {
                message = error.what();
            }
        });
        return message;
    }

    // No file anywhere below `top`: only directories.
    static bool nothingWritten(const fs::path& top) {
        for (const auto& entry : fs::recursive_directory_iterator(top))
            if (!entry.is_directory()) return false;
        return true;
    }
};

TEST_F(StartDirectory, AnUnreachableDirectoryIsRefused) {
    // C: is a directory of its own here; beside it, one outside every drive.
    const fs::path driveC = dir / "c";
    fs::path deep = driveC;
    for (int i = 0; i < 7; ++i) deep /= "ABCDEFGH";  // "\ABCDEFGH\..." of 63 characters
    const fs::path tooDeep = deep / "XYZ";           // 67
    const fs::path outside = dir / "outside";
    fs::create_directories(tooDeep);
    fs::create_directories(outside);
    options.drives = {{'C', driveC}};

    for (const fs::path& start : {tooDeep, outside}) {
        SCOPED_TRACE(start.string());
        const std::string message = startIn(start);
        EXPECT_EQ(message.rfind(start.string() + ": ", 0), 0u) << message;
        EXPECT_NE(message.find("TORVA_DRIVE_"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_TRUE(nothingWritten(dir));
    }

    // At 63 characters, and through a link to it, the menu starts there.
    fs::create_directory_symlink(deep, dir / "link");
    for (const fs::path& start : {deep, dir / "link"}) {
        SCOPED_TRACE(start.string());
        EXPECT_EQ(startIn(start), "");
        EXPECT_TRUE(fs::exists(deep / "MENU.CNF"));
        EXPECT_TRUE(fs::exists(deep / "NEXT.BAT"));
        fs::remove(deep / "MENU.CNF");
    }
}

// With no drive mapped at all DOS has no drive to start on: refused the
// same way, also by the check made before the terminal is taken.
TEST_F(StartDirectory, NoDriveAtAllIsRefused) {
    support::ScopedEnvironment noC("TORVA_DRIVE_C", "");
    support::ScopedEnvironment noD("TORVA_DRIVE_D", "");
    options.drives.clear();
    const std::string message = startIn(dir);
    EXPECT_EQ(message.rfind(dir.string() + ": not on a DOS drive", 0), 0u) << message;
    EXPECT_EQ(app::startDirectoryRefusal(dir), message);
    EXPECT_TRUE(nothingWritten(dir));
}

TEST_F(StartDirectory, TheCheckBeforeTheTerminalLetsAGoodStartPass) {
    support::ScopedEnvironment onlyC("TORVA_DRIVE_C", dir.string());
    support::ScopedEnvironment noD("TORVA_DRIVE_D", "");
    EXPECT_EQ(app::startDirectoryRefusal(dir), "");
    const fs::path outside = fs::path(dir.string() + "-outside");
    fs::create_directories(outside);
    EXPECT_NE(app::startDirectoryRefusal(outside).find("TORVA_DRIVE_"), std::string::npos);
    fs::remove(outside);
}

}  // namespace
