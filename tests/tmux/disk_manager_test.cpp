// The disk manager on a real terminal: F9 on the default menu opens it on
// a fixture drive, paging and opening a directory change the file column,
// F6 sorts, F10 returns to the main menu; the file commands copy, rename,
// delete and change the disk on the host; the viewer pages a text file and
// printing writes to the printer's file; a printer command that hangs is
// not ready after its timeout, and the program lives meanwhile.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/path_targets.h"
#include "tmux/first_start.h"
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

    // torva started in MENU on `drive`, past the help pages of its first
    // start, then F9: the disk manager's screen.
    static void openDiskManager(tmux::Session& session) {
        ASSERT_TRUE(session.started()) << session.startError();
        tmux::passHelpPages(session);
        session.sendKey("F9");
        ASSERT_TRUE(session.waitForText("F10:EXit")) << session.capture();
        ASSERT_TRUE(session.waitForText("DISK MANAGEMENT SCREEN")) << session.capture();
    }
    static std::string startIn(const tmux::ScratchDir& drive) {
        return "cd '" + (drive.dir / "MENU").string() + "' && exec '" + torva + "'";
    }
    // Drive C: on `drive`, the rest of the environment as it is.
    static tmux::Options onDriveC(const tmux::ScratchDir& drive) {
        tmux::Options options;
        options.env = {{"TORVA_DRIVE_C", drive.dir.string()}};
        return options;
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
    tmux::Session session(startIn(drive), options);
    openDiskManager(session);
    if (HasFatalFailure()) return;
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

TEST_F(DiskManagerOnTerminal, CopyRenameDeleteAndAnotherDisk) {
    Drive drive;
    tmux::ScratchDir other("torva-diskmgr-d");
    tmux::writeFile(other.dir / "ON_D.TXT", "d");
    tmux::Options options;
    options.env = {{"TORVA_DRIVE_C", drive.dir.string()}, {"TORVA_DRIVE_D", other.dir.string()}};
    tmux::Session session(startIn(drive), options);
    openDiskManager(session);
    if (HasFatalFailure()) return;

    // F01.TXT into the listed directory SUB.
    session.sendKeys({"Left", "F8"});  // the file column, same row
    ASSERT_TRUE(session.waitForText("Copy File F01.TXT to ?")) << session.capture();
    session.sendText("SUB");
    session.sendKey("Enter");
    ASSERT_TRUE(tmux::Session::waitUntil([&] { return fs::exists(drive.dir / "SUB" / "F01.TXT"); }))
        << session.capture();
    EXPECT_EQ(tmux::readFile(drive.dir / "SUB" / "F01.TXT"), std::string(2500, 'x'));
    ASSERT_TRUE(tmux::Session::waitUntil([&] {
        return session.capture().find("Copy File") == std::string::npos;
    })) << session.capture();

    // F01.TXT renamed: the list is read again and F02.TXT comes to row 5.
    session.sendKey("F3");
    ASSERT_TRUE(session.waitForText("Enter new file name:")) << session.capture();
    session.sendText("RENAMED.TXT");
    session.sendKey("Enter");
    ASSERT_TRUE(tmux::Session::waitUntil([&] { return fs::exists(drive.dir / "RENAMED.TXT"); }))
        << session.capture();
    EXPECT_FALSE(fs::exists(drive.dir / "F01.TXT"));
    ASSERT_TRUE(session.waitUntil([&] { return fileColumn(session.row(5)).rfind("F02", 0) == 0; }))
        << session.capture();

    // F02.TXT deleted with Enter on the "Y" (the new scan put the cursor back
    // in the directory column).
    session.sendKeys({"Left", "F7"});
    ASSERT_TRUE(session.waitForText("Remove File F02.TXT (Y/N)? Y")) << session.capture();
    session.sendKey("Enter");
    ASSERT_TRUE(tmux::Session::waitUntil([&] { return !fs::exists(drive.dir / "F02.TXT"); }))
        << session.capture();
    ASSERT_TRUE(session.waitUntil([&] { return fileColumn(session.row(5)).rfind("F03", 0) == 0; }))
        << session.capture();

    // The disk D: in view.
    session.sendKey("F5");
    ASSERT_TRUE(session.waitForText("Enter New Disk (A-M):")) << session.capture();
    session.sendText("d");
    session.sendKey("Enter");
    ASSERT_TRUE(session.waitUntil([&] { return session.row(6).rfind("       Disk: D", 0) == 0; }))
        << session.capture();
    ASSERT_TRUE(session.waitUntil([&] {
        return fileColumn(session.row(5)).rfind("ON_D.TXT", 0) == 0;
    })) << session.capture();
    session.sendKey("F10");
    ASSERT_TRUE(session.waitForText("F9  Disk Mgr")) << session.capture();
}

// Columns 1 to 25 of a captured row, trailing blanks cut.
std::string statusSide(const std::string& row) {
    std::string side = row.substr(0, 25);
    return side.substr(0, side.find_last_not_of(' ') + 1);
}

TEST_F(DiskManagerOnTerminal, TheLongNameOfTheEntryUnderTheCursor) {
    tmux::ScratchDir drive("torva-diskmgr-long");
    fs::create_directories(drive.dir / "MENU");
    tmux::writeFile(drive.dir / "a very long file name.txt", "long");
    tmux::writeFile(drive.dir / "B.TXT", "b");
    tmux::Session session(startIn(drive), onDriveC(drive));
    openDiskManager(session);
    if (HasFatalFailure()) return;
    EXPECT_EQ(statusSide(session.row(12)), "");  // the root entry of the directory column

    session.sendKey("Left");
    ASSERT_TRUE(session.waitUntil([&] { return statusSide(session.row(12)) == " Long Name:"; }))
        << session.capture();
    EXPECT_EQ(fileColumn(session.row(5)).substr(0, 12), "AVER~XRI.TXT");
    EXPECT_EQ(statusSide(session.row(13)), " a very long file name.tx");
    EXPECT_EQ(statusSide(session.row(14)), " t");
    EXPECT_EQ(session.display("#{cursor_x} #{cursor_y}"), "25 4");

    session.sendKey("Down");
    ASSERT_TRUE(session.waitUntil([&] { return statusSide(session.row(12)).empty(); }))
        << session.capture();
    EXPECT_EQ(fileColumn(session.row(6)).substr(0, 5), "B.TXT");
    for (int row = 12; row <= 23; ++row) EXPECT_EQ(statusSide(session.row(row)), "") << row;
    EXPECT_EQ(session.display("#{cursor_x} #{cursor_y}"), "25 5");
}

// Targets at DOS's path limits pasted at once, bracketed and not, into the
// copy and the rename question: each is taken whole or refused whole.
TEST_F(DiskManagerOnTerminal, PastedTargetsAreTakenWholeOrRefused) {
    tmux::ScratchDir drive("torva-diskmgr-paste");
    fs::create_directories(drive.dir / "MENU");
    support::makeTargetDirectories(drive.dir, false);
    const int sources = 12;
    for (int i = 0; i < sources; ++i)
        tmux::writeFile(drive.dir / ("S" + std::to_string(10 + i) + ".TXT"), "source");
    auto filesBelow = [&drive] {
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(drive.dir / "D1234567"))
            if (e.is_regular_file()) files.push_back(e.path());
        return files;
    };
    tmux::Session session(startIn(drive), onDriveC(drive));
    openDiskManager(session);
    if (HasFatalFailure()) return;

    int renamed = 0;  // the sources moved away: the first one left is on row 5
    for (bool bracketed : {true, false}) {
        for (size_t length : support::targetLengths) {
            const support::PathTarget target = support::pathTarget(length);
            const fs::path arrives = drive.dir / target.hostParent / target.name;
            SCOPED_TRACE(target.typed + (bracketed ? " bracketed" : " unbracketed"));
            // The question answered with the paste: the file arrives, or the refusal is shown.
            auto pasteAnswer = [&](const std::string& question, const std::string& refusal) {
                ASSERT_TRUE(session.waitForText(question)) << session.capture();
                session.paste(target.typed, bracketed);
                session.sendKey("Enter");
                if (target.reachableAsFile()) {
                    ASSERT_TRUE(tmux::Session::waitUntil([&] { return fs::exists(arrives); }))
                        << session.capture();
                } else {
                    ASSERT_TRUE(session.waitForText(refusal)) << session.capture();
                    session.sendKey("Enter");
                }
                ASSERT_TRUE(tmux::Session::waitUntil([&] {
                    return session.capture().find(question) == std::string::npos;
                })) << session.capture();
                EXPECT_EQ(filesBelow().size(), target.reachableAsFile() ? 1u : 0u);
                fs::remove(arrives);
            };
            // F8 on the first file, then F3 on it.
            const std::string source = "S" + std::to_string(10 + renamed) + ".TXT";
            session.sendKeys({"Left", "F8"});
            pasteAnswer("Copy File " + source + " to ?", "UNABLE TO COPY");
            if (HasFatalFailure()) return;
            session.sendKey("F3");
            pasteAnswer("Enter new file name:", "Path not found");
            if (HasFatalFailure()) return;
            EXPECT_EQ(fs::exists(drive.dir / source), !target.reachableAsFile());
            if (target.reachableAsFile()) ++renamed;
        }
    }
    session.sendKey("F10");
    ASSERT_TRUE(session.waitForText("F9  Disk Mgr")) << session.capture();
}

TEST_F(DiskManagerOnTerminal, ListPagesAFileAndPrintWritesThePrinter) {
    Drive drive;
    std::string text;
    for (int i = 1; i <= 30; ++i) text += "Line " + std::to_string(i) + "\r\n";
    tmux::writeFile(drive.dir / "A.TXT", text);
    const fs::path printer = drive.dir / "printer.out";
    tmux::Options options;
    options.env = {{"TORVA_DRIVE_C", drive.dir.string()}, {"TORVA_LPT1", printer.string()}};
    tmux::Session session(startIn(drive), options);
    openDiskManager(session);
    if (HasFatalFailure()) return;

    session.sendKeys({"Left", "F2"});  // A.TXT sorts first
    ASSERT_TRUE(session.waitForText("FILE  LIST  SCREEN")) << session.capture();
    ASSERT_TRUE(session.waitForText("Line 20")) << session.capture();
    EXPECT_EQ(session.row(4).substr(29), "C:A.TXT");
    EXPECT_EQ(session.row(5), "Line 1");
    EXPECT_EQ(session.row(24), "Line 20");
    EXPECT_EQ(session.row(25).rfind(" F2:List", 0), 0u) << session.row(25);
    EXPECT_NE(session.row(25).find("F10:EXit"), std::string::npos);

    session.sendKey("F2");
    ASSERT_TRUE(session.waitForText("Line 30")) << session.capture();
    EXPECT_EQ(session.row(5), "Line 21");
    EXPECT_EQ(session.row(15), "");
    EXPECT_EQ(session.row(25).find("F2:List"), std::string::npos) << session.row(25);

    session.sendKey("F10");
    ASSERT_TRUE(session.waitForText("DISK MANAGEMENT SCREEN")) << session.capture();
    session.sendKey("F4");
    ASSERT_TRUE(tmux::Session::waitUntil([&] {
        return tmux::readFile(printer).find("Line 30\r\n\x1b\x0c\r\n") != std::string::npos;
    })) << tmux::readFile(printer);
    const std::string printed = tmux::readFile(printer);
    EXPECT_NE(printed.find("C:A.TXT" + std::string(23, ' ') + "PAGE  1\r\n\r\nLine 1\r\n"),
              std::string::npos)
        << printed;
    ASSERT_TRUE(tmux::Session::waitUntil([&] {
        return session.capture().find("Please Wait") == std::string::npos;
    })) << session.capture();
    session.sendKey("F10");
    ASSERT_TRUE(session.waitForText("F9  Disk Mgr")) << session.capture();
}

// TORVA_LPT1='|sleep 100' with a timeout of 2 seconds: F4 shows "Printer
// not ready" after about that, the sleep ended. Meanwhile the clock runs
// and keys typed under "Please Wait" are dropped: the cursor stays, F10
// does not leave the disk manager, and the message waits for a new key.
TEST_F(DiskManagerOnTerminal, APrinterThatHangsIsNotReadyAfterItsTimeout) {
    Drive drive;
    tmux::writeFile(drive.dir / "A.TXT", "Line 1\r\nLine 2\r\n");
    tmux::Options options;
    options.env = {{"TORVA_DRIVE_C", drive.dir.string()},
                   {"TORVA_LPT1", "|sleep 100"},
                   {"TORVA_LPT1_TIMEOUT", "2"}};
    tmux::Session session(startIn(drive), options);
    openDiskManager(session);
    if (HasFatalFailure()) return;
    const pid_t pane = std::atoi(session.display("#{pane_pid}").c_str());

    session.sendKey("Left");  // A.TXT sorts first
    ASSERT_TRUE(tmux::Session::waitUntil([&] { return session.display("#{cursor_y}") == "4"; }))
        << session.display("#{cursor_x} #{cursor_y}");
    const auto started = std::chrono::steady_clock::now();
    session.sendKey("F4");
    ASSERT_TRUE(session.waitForText("Please Wait")) << session.capture();
    const std::string clock = session.row(2).substr(7, 8);
    session.sendKeys({"Up", "Up", "Up", "F10"});
    ASSERT_TRUE(tmux::Session::waitUntil([&] { return session.row(2).substr(7, 8) != clock; },
                                         std::chrono::milliseconds(1800)))
        << "the clock stood still while the printer kept DOS waiting: " << session.capture();
    EXPECT_NE(session.capture().find("Please Wait"), std::string::npos);

    ASSERT_TRUE(session.waitForText("Printer not ready", std::chrono::milliseconds(6000)))
        << session.capture();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(4500));
    EXPECT_FALSE(tmux::paneProcessesLeft(pane, "sleep")) << "the printer command was left running";
    // The keys typed meanwhile were dropped: the message waits for a key.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_NE(session.capture().find("Printer not ready"), std::string::npos);
    session.sendKey("Space");
    ASSERT_TRUE(tmux::Session::waitUntil([&] {
        return session.capture().find("Printer not ready") == std::string::npos;
    })) << session.capture();
    EXPECT_NE(session.capture().find("DISK MANAGEMENT SCREEN"), std::string::npos);
    EXPECT_EQ(session.display("#{cursor_y}"), "4");
    session.sendKey("F10");
    ASSERT_TRUE(session.waitForText("F9  Disk Mgr")) << session.capture();
}

}  // namespace
