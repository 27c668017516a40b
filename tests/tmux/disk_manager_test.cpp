// The disk manager on a real terminal: F9 on the default menu opens it on
// a fixture drive, paging and opening a directory change the file column,
// F6 sorts, F10 returns to the main menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tmux/scratch_files.h"
#include "tmux/tmux_session.h"

namespace {

namespace fs = std::filesystem;

const std::string torva = std::string(TORVA_BIN_DIR) + "/torva";

// Drive C: holds MENU (where torva starts, and makes its MENU.CNF), SUB with
// three files, and 25 files F01.TXT ... F25.TXT of 2,500 down to 100 bytes.
struct Drive : tmux::ScratchDir {
    Drive() : ScratchDir("torva-diskmgr") {
        fs::create_directories(dir / "MENU");
        fs::create_directories(dir / "SUB");
        for (int i = 1; i <= 25; ++i)
            tmux::writeFile(dir / ("F" + std::to_string(100 + i).substr(1) + ".TXT"),
                            std::string(static_cast<size_t>(100 * (26 - i)), 'x'));
        tmux::writeFile(dir / "SUB" / "LARGE.TXT", std::string(50000, 'l'));
        tmux::writeFile(dir / "SUB" / "MID.TXT", std::string(700, 'm'));
        tmux::writeFile(dir / "SUB" / "SMALL.TXT", "s");
    }
};

class DiskManagerOnTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!tmux::available()) GTEST_SKIP() << "tmux is not installed";
        if (!fs::exists(torva)) GTEST_SKIP() << "torva is not built";
    }
};

// The file column of a captured row: columns 28 to 63 (rows hold ASCII here).
std::string fileColumn(const std::string& row) {
    return row.size() > 27 ? row.substr(27, 36) : "";
}

TEST_F(DiskManagerOnTerminal, F9PagingOpeningSortingAndBack) {
    Drive drive;
    tmux::Options options;
    options.env = {{"TORVA_DRIVE_C", drive.dir.string()}};
    tmux::Session session("cd '" + (drive.dir / "MENU").string() + "' && exec '" + torva + "'",
                          options);
    ASSERT_TRUE(session.started()) << session.startError();
    // A first start: the two help pages, then the main screen.
    ASSERT_TRUE(session.waitForText("next page")) << session.capture();
    session.sendKey("Enter");
    ASSERT_TRUE(session.waitForText("Press any key to return")) << session.capture();
    session.sendKey("Enter");
    ASSERT_TRUE(session.waitForText("F9  Disk Mgr")) << session.capture();

    session.sendKey("F9");
    ASSERT_TRUE(session.waitForText("DISK MANAGEMENT SCREEN")) << session.capture();
    ASSERT_TRUE(session.waitForText("F10:EXit")) << session.capture();
    EXPECT_EQ(session.row(4).rfind("  Current Status               Files", 0), 0u)
        << session.row(4);
    EXPECT_EQ(session.row(5).substr(0, 17), "    Release:  3.3");
    EXPECT_EQ(session.row(6).substr(0, 15), "       Disk: C ");
    EXPECT_EQ(session.row(8).substr(0, 24), "  Dir Space:      32,500");
    EXPECT_EQ(session.row(10).substr(0, 17), "      Files:  25 ");
    EXPECT_EQ(fileColumn(session.row(5)).substr(0, 25), "F01.TXT             2,500");
    EXPECT_EQ(fileColumn(session.row(24)).substr(0, 25), "F20.TXT               600");
    EXPECT_EQ(session.row(6).substr(69), "MENU");
    EXPECT_EQ(session.row(7).substr(69), "SUB");
    EXPECT_EQ(session.row(25).rfind(" F2:List F3:Rename F4:Print F5:Disk F6:Sort", 0), 0u);
    EXPECT_EQ(session.display("#{cursor_x} #{cursor_y}"), "67 4");  // row 5, column 68

    session.sendKeys({"Right", "PageDown"});
    ASSERT_TRUE(session.waitUntil([&] { return fileColumn(session.row(5)).rfind("F21", 0) == 0; }))
        << session.capture();
    EXPECT_EQ(fileColumn(session.row(9)).substr(0, 25), "F25.TXT               100");
    EXPECT_EQ(fileColumn(session.row(10)), "");
    EXPECT_EQ(session.display("#{cursor_x} #{cursor_y}"), "25 5");  // row 6 of the file column

    session.sendKeys({"Left", "Down", "Down", "F2"});  // the root entry, MENU, SUB
    ASSERT_TRUE(session.waitForText("Directory: SUB")) << session.capture();
    EXPECT_EQ(fileColumn(session.row(5)).substr(0, 25), "LARGE.TXT          50,000");
    EXPECT_EQ(fileColumn(session.row(6)).substr(0, 25), "MID.TXT               700");
    EXPECT_EQ(fileColumn(session.row(7)).substr(0, 25), "SMALL.TXT               1");
    EXPECT_EQ(fileColumn(session.row(8)), "");

    session.sendKey("F6");
    ASSERT_TRUE(session.waitForText("Select Field: Name,Ext,Size,Date (1st letter)"))
        << session.capture();
    session.sendKey("s");
    ASSERT_TRUE(session.waitUntil([&] {
        return fileColumn(session.row(5)).rfind("SMALL", 0) == 0;
    })) << session.capture();
    EXPECT_EQ(fileColumn(session.row(6)).rfind("MID.TXT", 0), 0u);
    EXPECT_EQ(fileColumn(session.row(7)).rfind("LARGE.TXT", 0), 0u);
    EXPECT_EQ(session.capture().find("Select Field"), std::string::npos);

    session.sendKey("F10");
    ASSERT_TRUE(session.waitForText("F9  Disk Mgr")) << session.capture();
    EXPECT_EQ(session.capture().find("DISK MANAGEMENT"), std::string::npos);
    EXPECT_NE(session.row(1).find("Rel 2.1"), std::string::npos);
}

}  // namespace
