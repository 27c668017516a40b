// The disk manager's screen: its layout and status block, the keys that do
// nothing, the way back to the main menu and what a later entry shows.

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "app/menu_fixture.h"
#include "config/configuration.h"
#include "diskmgr/commands/path_requests.h"
#include "diskmgr/disk_manager_fixture.h"
#include "diskmgr/disk_status.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"
#include "dos/int21_spy.h"
#include "pc/kernel/host/fault_injection.h"
#include "ui/keys.h"

namespace {

using namespace dmtest;
using diskmgr::tables;
using diskmgr::view;
using support::attrAt;
using support::screenText;

// Runs the disk manager on a simulated machine and reads back its screen, cursor and tables. Most
// tests put files on the host disk, queue keys with callbacks between them, and then start the
// program. A callback runs at its place in the queue, so its checks see the screen as the keys
// before it left it. Whatever a callback captures by reference must live until the run ends. A
// test that needs special answers from DOS puts a spy on INT 21h, which is destroyed before the
// base fixture is torn down.
class Screen : public DiskManagerMachine {
  protected:
    void TearDown() override {
        spy.reset();
        DiskManagerMachine::TearDown();
    }
    // Empty unless a test emplaces it; its answers are keyed by DOS function number.
    std::optional<dostest::Int21Spy> spy;
};

TEST_F(Screen, LayoutAndStatusBlock) {
    // The colours are settled before the run, because the checks below take their expected
    // attributes from this configuration.
    config::applyDefaults();
    config::configuration.monitorType = "C";
    config::applyMonitorType();
    const config::ScreenAttributes& a = config::screenAttributes;
    makeDir("SUB");
    makeFile("A.TXT", 1234);
    makeFile("B.TXT", 66);
    host.noKey().then([&] {
        EXPECT_EQ(screenText(1), std::string(19, ' ') + "GALLIVORNDESKMAT DISK MANAGEMENT SCREEN" +
                                     std::string(22, ' '));
        EXPECT_EQ(attrAt(1, 20), a.noticeAttr);
        EXPECT_EQ(screenText(3, 7, 10), "12-22-2026");
        EXPECT_EQ(screenText(2, 28, 24), config::configuration.titleLines[1]);
        EXPECT_EQ(attrAt(2, 28), a.primaryTitleAttr);
        EXPECT_EQ(screenText(4), "  Current Status" + std::string(15, ' ') + "Files" +
                                     std::string(31, ' ') + "Directories  ");
        EXPECT_EQ(attrAt(4, 1), a.headingsAttr);
        EXPECT_EQ(attrAt(4, 79), 0x07);  // the heading line is 78 characters
        // DOS 3.30: one blank after the label, one before the number.
        EXPECT_EQ(screenText(5, 1, 18), "    Release:  3.3 ");
        EXPECT_EQ(screenText(6, 1, 15), "       Disk: C ");
        EXPECT_EQ(screenText(7, 1, 14), "  Directory:  ");
        // 1,234 + 66 = 1,300: the sum of the sizes of the listed files. SUB adds nothing to it,
        // nor to the count of 2 below.
        EXPECT_EQ(screenText(8, 1, 25), "  Dir Space:       1,300 ");
        EXPECT_EQ(screenText(9, 1, 13), " Free Space: ");
        EXPECT_EQ(screenText(10, 1, 17), "      Files:  2  ");
        for (int row = 5; row <= 10; ++row) EXPECT_EQ(attrAt(row, 13), a.secondTitleAttr) << row;
        EXPECT_EQ(fileLine(5), "A.TXT               1,234    1/ 1/90");
        EXPECT_EQ(attrAt(5, 28), a.menusAttr);
        // Row 5 of this column belongs to the root, whose name is blank, so the first subdirectory
        // stands on row 6.
        EXPECT_EQ(dirLine(6), "SUB        ");
        EXPECT_EQ(attrAt(6, 70), a.phoneMenuAttr);
        EXPECT_EQ(screenText(25), " F2:List F3:Rename F4:Print F5:Disk F6:Sort F7:Delete F8:Copy" +
                                      std::string(11, ' ') + "F10:EXit");
        EXPECT_EQ(attrAt(25, 2), a.headingsAttr);
        const support::CursorInfo c = support::cursor();
        EXPECT_EQ(c.row, 5);
        // Column 68 is the directory column: with a subdirectory present the cursor starts there,
        // on the root entry.
        EXPECT_EQ(c.column, 68);
        EXPECT_EQ(c.startLine, 0);
        EXPECT_EQ(c.endLine, 7);  // the block of a colour screen
        EXPECT_FALSE(c.hidden);
    });
    EXPECT_FALSE(runDiskManager());
}

TEST_F(Screen, ReleaseIsWrittenWithoutTrailingZeros) {
    // The minor number counts hundredths: 3 and 30 make 3.30, shown as "3.3", while 3 and 5 make
    // "3.05". With 4 and 0 the point goes too.
    struct Case {
        int major, minor;
        const char* text;
    } cases[] = {{3, 30, "3.3"}, {3, 10, "3.1"}, {2, 11, "2.11"}, {4, 0, "4"},
                 {3, 5, "3.05"}, {5, 50, "5.5"}, {10, 1, "10.01"}};
    for (const Case& c : cases) {
        // Each release gets a fresh machine, and the spy is put on it only after the reboot.
        reboot();
        spy.emplace();
        // Function 30h returns the major number in AL and the minor in AH.
        spy->answers[0x30] = [c](pc::CpuRegisters& r) {
            r.setAl(static_cast<uint8_t>(c.major));
            r.setAh(static_cast<uint8_t>(c.minor));
        };
        host.noKey();
        EXPECT_FALSE(runDiskManager());
        EXPECT_EQ(diskmgr::releaseText(), c.text);
        EXPECT_EQ(screenText(5, 5, 10 + std::string(c.text).size()),
                  std::string("Release:  ") + c.text);
        spy.reset();
    }
}

TEST_F(Screen, ARootWithoutSubdirectoriesStartsInTheFileColumn) {
    makeFile("ONLY.TXT", 10);
    host.noKey();
    EXPECT_FALSE(runDiskManager());
    // The root is an entry of its own, so 1 means no subdirectories, and the cursor goes to column
    // 26 instead of 68.
    EXPECT_EQ(tables().dirCount, 1);
    EXPECT_EQ(view.viewDirPath, "");
    EXPECT_EQ(dirLine(5), std::string(11, ' '));
    EXPECT_EQ(screenText(7, 3, 40), "Directory: " + std::string(29, ' '));
    EXPECT_EQ(ui::keys.keyCursorColumn, 26);
    EXPECT_EQ(ui::keys.keyCursorRow, 5);
    EXPECT_EQ(fileNameShown(5), "ONLY.TXT");
}

TEST_F(Screen, KeysWithoutACommandChangeNothing) {
    makeDir("SUB");
    makeFile("SUB/IN.TXT");
    makeFile("A.TXT", 5);
    makeFile("B.TXT", 6);
    // The callbacks reach this by reference, so each check compares with the image taken last, not
    // with one from the time it was queued.
    std::string before;
    // Gives a callback with its own copy of the label. Had a key opened SUB, whose single file is
    // IN.TXT, the count would be 1 and the first name another.
    auto unchanged = [&](const char* what) {
        return [&, what] {
            EXPECT_EQ(apptest::screenImage(), before) << what;
            EXPECT_EQ(view.viewDirName, "") << what;
            EXPECT_EQ(tables().fileCount, 2) << what;
            EXPECT_EQ(diskmgr::bareName(1), "A.TXT") << what;
        };
    };
    host.noKey().then([&] { before = apptest::screenImage(); });
    // In the directory column, then in the file column.
    for (pc::BiosKey column : {keys::home, keys::right}) {
        // Taken again after the move, which may itself change the screen. The clock is advanced
        // only after all the presses, so no time step falls between an image and its check.
        host.key(column).noKey().then([&] { before = apptest::screenImage(); });
        const std::pair<pc::BiosKey, const char*> presses[] = {
            {keys::f(1), "F1"},          {keys::f(9), "F9"},
            {keys::escape, "Esc"},       {keys::enter, "Enter"},
            {keys::character('x'), "x"}, {keys::character('S'), "S"},
            {keys::del, "Del"},          {keys::ctrlHome, "Ctrl-Home"},
            {keys::altF(1), "Alt-F1"},   {keys::character(0x7f), "DEL"},
        };
        for (const auto& [key, what] : presses) host.key(key).noKey().then(unchanged(what));
    }
    // The clock runs meanwhile.
    host.advance(1).noKey().then([] { EXPECT_EQ(screenText(2, 8, 8), "10:00:01"); });
    EXPECT_FALSE(runDiskManager());
}

TEST_F(Screen, CommandKeysReachTheirCommands) {
    makeDir("SUB");
    makeFile("A.TXT", 5);
    // Set before the reboot so that the new machine starts without a printer; F4 then answers
    // "Printer not ready".
    options.lpt1 = "";  // no printer
    reboot();
    struct Case {
        pc::BiosKey key;
        int row, column;
        std::string shown;
    };
    // Has to outlive the run, since the callbacks keep references to its elements.
    const Case cases[] = {
        {keys::f(2), 1, 28, "FILE  LIST  SCREEN"},
        {keys::f(3), 3, 30, "Enter new file name: "},
        {keys::f(4), 3, 30, "Printer not ready"},
        {keys::f(5), 3, 35, "Enter New Disk (A-M): "},
        {keys::f(6), 3, 25, "Select Field: Name,Ext,Size,Date (1st letter)"},
        {keys::f(7), 3, 35, "Remove File A.TXT (Y/N)? "},
        {keys::f(8), 3, 30, "Copy File A.TXT to ?"},
    };
    host.key(keys::right);  // onto A.TXT in the file column
    for (const Case& c : cases) {
        // The expected text also sets the length to read, so whatever follows it on the row is not
        // compared.
        host.key(c.key).noKey().then([&c] {
            EXPECT_EQ(screenText(c.row, c.column, static_cast<int>(c.shown.size())), c.shown);
        });
        // Out again: F10 leaves the viewer, Esc every question, any key a message.
        host.key(c.key == keys::f(2) ? keys::f(10) : keys::escape).noKey();
    }
    host.noKey().then([] {
        EXPECT_EQ(tables().fileCount, 1);
        EXPECT_EQ(screenText(1, 20, 39), "GALLIVORNDESKMAT DISK MANAGEMENT SCREEN");
    });
    EXPECT_FALSE(runDiskManager());
    // F7 got no further than its question, which Esc left, so the file is still there.
    EXPECT_TRUE(fs::exists(dir / "A.TXT"));
}

// Goes through the main menu instead of starting the disk manager directly, since the point is
// what survives between two visits in one run.
TEST_F(Screen, F10ReturnsToTheMenuAndALaterEntryKeepsTheView) {
    makeDir("MENU");
    makeDir("SUB");
    makeFile("SUB/INNER.TXT", 3);
    makeNumberedFiles(30);
    // MENU is the current directory at the start: the first visit reports it as entryDirName,
    // while the view itself opens on the root.
    options.workingDirectory = dir / "MENU";
    reboot();
    config::applyDefaults();
    menucnf::saveConfiguration();
    reboot();
    // F9 opens the manager, two steps down go from the root past MENU to SUB, F2 views SUB and F10
    // goes back to the menu. On the second F9 the entry directory is taken afresh and is now the
    // root, "", whereas the view is still SUB. The cursor starts again on row 5 of the directory
    // column.
    host.key(keys::f(9))
        .noKey()
        .then([] {
            EXPECT_EQ(view.entryDirName, "MENU");
            EXPECT_EQ(view.viewDirName, "");  // the first view is the root
            EXPECT_EQ(screenText(7, 3, 12), "Directory:  ");
        })
        .key(keys::down)
        .key(keys::down)
        .key(keys::f(2))  // SUB
        .key(keys::f(10))
        .noKey()
        .then([] {
            EXPECT_EQ(screenText(14, 4, 17), "\xBA F9  Disk Mgr  \xBA");
            EXPECT_EQ(screenText(1, 73, 7), "Rel 2.1");
            // Between the visits the DOS current directory moves to the root.
            diskmgr::commands::changeDirectory("\\");
        })
        .key(keys::f(9))
        .noKey()
        .then([] {
            EXPECT_EQ(view.viewDirName, "SUB");
            EXPECT_EQ(view.viewDirPath, "\\SUB\\");
            EXPECT_EQ(screenText(7, 3, 14), "Directory: SUB");
            EXPECT_EQ(fileNameShown(5), "INNER.TXT");
            EXPECT_EQ(view.entryDirName, "");
            EXPECT_EQ(view.entryDisk, "C:");
            EXPECT_EQ(ui::keys.keyCursorColumn, 68);
            EXPECT_EQ(ui::keys.keyCursorRow, 5);
        })
        .key(keys::f(10));
    EXPECT_FALSE(run([] { app::runTorva(); }));
}

TEST_F(Screen, TwelveCharacterDirectoryNamesEndInColumn80) {
    // Eight characters, a point and three more make 12, the widest name. It begins in column 69,
    // one column left of where SHORT begins.
    makeDir("ABCDEFGH.IJK");
    makeDir("SHORT");
    for (int i = 0; i < 20; ++i) makeDir("Z" + std::to_string(10 + i));
    host.noKey().then([] {
        EXPECT_EQ(screenText(6, 68, 13), " ABCDEFGH.IJK");
        EXPECT_EQ(screenText(7, 69, 12), " SHORT      ");
        EXPECT_EQ(screenText(7, 1, 12), "  Directory:");  // nothing ran into the next row
        EXPECT_EQ(screenText(25, 1, 3), " F2");
    });
    // Scrolled, a short name takes the row of the long one, with nothing left over.
    for (int i = 0; i < 20; ++i) host.key(keys::down);
    // With the root there are 23 entries, and rows 5 to 24 hold 20 of them. After 20 steps the
    // cursor is on entry 21, Z27, so entry 2, the long name, is at the top.
    host.noKey().then([] {
        EXPECT_EQ(screenText(5, 69, 12), "ABCDEFGH.IJK");
        EXPECT_EQ(screenText(24, 69, 12), " Z27        ");
    });
    // One more step puts entry 22, Z28, at the bottom and entry 3, SHORT, on the row the long name
    // had.
    host.key(keys::down).noKey().then([] {
        EXPECT_EQ(screenText(5, 69, 12), " SHORT      ");
        EXPECT_EQ(screenText(24, 69, 12), " Z28        ");
    });
    EXPECT_FALSE(runDiskManager());
}

TEST_F(Screen, FreeSpaceIsTheProductOfThreeUnsignedCountsOrZero) {
    spy.emplace();
    // Function 36h returns sectors per cluster in AX, free clusters in BX and bytes per sector in
    // CX.
    spy->answers[0x36] = [](pc::CpuRegisters& r) {
        r.ax = 64;
        r.bx = 0xFFFF;  // more than 32,767 free clusters
        r.cx = 512;
    };
    diskmgr::readFreeSpace();
    // 64 x 65,535 x 512 = 2,147,450,880. Taken as a signed 16-bit number, 0xFFFF would be -1 and
    // the product negative.
    EXPECT_EQ(view.freeSpace, 64.0 * 65535 * 512);

    struct Case {
        const char* what;
        std::string disk;
        dostest::Int21Spy::Answer answer;
    } cases[] = {
        {"invalid drive", "Q:", {}},
        {"failed call", "C:", [](pc::CpuRegisters& r) { r.fail(0x1F); }},
        {"host failure", "C:",
         [](pc::CpuRegisters& r) {
             // Arms the failure, then loads the registers for function 36h on drive 3, which is
             // C:. Carry stays clear, so the wrapper below forwards the call into the failure.
             pc::kernel::host::failNextHostOperation(EIO);
             r.setAh(0x36);
             r.setDl(3);
         }},
    };
    for (const Case& c : cases) {
        // Anything but zero, so that the check proves the 0 was written by this call.
        view.freeSpace = 12345;
        view.viewDisk = c.disk;
        // The invalid drive has no answer of its own. The counts scripted above must be erased for
        // it, or Q: would seem to have free space.
        if (c.answer)
            spy->answers[0x36] = [&c, this](pc::CpuRegisters& r) {
                c.answer(r);
                if (!r.carry) spy->forward(r);
            };
        else
            spy->answers.erase(0x36);
        host.key(keys::enter);  // for a message that waits
        diskmgr::readFreeSpace();
        EXPECT_EQ(view.freeSpace, 0) << c.what;
    }
}

}  // namespace
