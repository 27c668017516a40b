// The list viewer on the headless machine: its pages, header and key bar,
// the keys it takes, the DOS places it uses and restores, and the files it
// cannot open or read.

#include "diskmgr/commands/list_viewer.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "app/menu_fixture.h"
#include "config/configuration.h"
#include "numbered_text.h"
#include "pc/kernel/files/file_table.h"
#include "pc/kernel/host/fault_injection.h"
#include "ui/video.h"
#include "viewed_files_fixture.h"
#include "viewed_places.h"

namespace {

namespace fs = std::filesystem;
namespace keys = pc::keys;
using apptest::screenImage;
using diskmgrtest::blanks;
using diskmgrtest::numberedLines;
using diskmgrtest::ViewedFiles;
using support::attrAt;
using support::charAt;
using support::screenText;

std::string padded(const std::string& text) {
    return text + blanks(80 - text.size());
}

// The page rows as they show lines `first` to `last` of numberedLines, blank below.
std::vector<std::string> pageOf(int first, int last) {
    std::vector<std::string> rows;
    for (int i = first; i <= last; ++i) rows.push_back(padded(diskmgrtest::numberedLine(i)));
    while (rows.size() < 20) rows.push_back(blanks(80));
    return rows;
}

class ListViewer : public ViewedFiles {
  protected:
    // C:\LINES.TXT holding `bytes`, viewed from the root of C:.
    void viewLines(const std::string& bytes) {
        support::writeHostFile(dir / "LINES.TXT", bytes);
        enterAt("C:", "");
        viewFiles("C:", "", {"LINES.TXT"}, 1, true);
    }

    bool list() {
        return run([] { diskmgr::commands::listCommand(); });
    }

    // The header rows and the key bar of the viewer's screen.
    void expectFrame(bool withList) {
        const auto& a = config::screenAttributes;
        EXPECT_EQ(screenText(1, 28, 18), "FILE  LIST  SCREEN");
        EXPECT_EQ(attrAt(1, 28), a.noticeAttr);
        EXPECT_EQ(screenText(3, 7, 10), "12-22-2026");
        EXPECT_EQ(screenText(4), blanks(29) + "C:LINES.TXT" + blanks(40));
        EXPECT_EQ(attrAt(4, 1), a.headingsAttr);
        EXPECT_EQ(attrAt(4, 79), a.headingsAttr);
        EXPECT_EQ(attrAt(4, 30), a.headingsAttr);
        std::string bar = withList ? " F2:List" + blanks(64) : blanks(72);
        EXPECT_EQ(screenText(25), bar + "F10:EXit");
        EXPECT_EQ(attrAt(25, 73), a.headingsAttr);
        EXPECT_TRUE(support::cursor().hidden);
    }
};

TEST_F(ListViewer, PagesOnWithF2AndPgDnUntilTheEnd) {
    viewLines(numberedLines(45));
    const int lines = config::screenAttributes.phoneMenuAttr;
    host.then([&] {
            EXPECT_EQ(pageRows(), pageOf(1, 20));
            EXPECT_EQ(attrAt(5, 1), lines);
            EXPECT_EQ(attrAt(24, 80), lines);
            expectFrame(true);
        })
        .key(keys::pageDown)
        .then([&] {
            EXPECT_EQ(pageRows(), pageOf(21, 40));
            expectFrame(true);
        })
        .key(keys::f(2))
        .then([&] {
            // The end was met on this page: no F2:List any more.
            EXPECT_EQ(pageRows(), pageOf(41, 45));
            EXPECT_EQ(diskmgr::commands::listViewer.pageLineCount, 5);
            expectFrame(false);
        })
        .key(keys::f(2))
        .then([&] {
            EXPECT_EQ(pageRows(), pageOf(1, 0));
            expectFrame(false);
        })
        .key(keys::pageDown)
        .then([&] { EXPECT_EQ(pageRows(), pageOf(1, 0)); })
        .key(keys::f(10));
    EXPECT_TRUE(list());
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(ListViewer, TwentyLinesAndAnEmptyFile) {
    viewLines(numberedLines(20));
    host.then([&] {
            EXPECT_EQ(pageRows(), pageOf(1, 20));
            expectFrame(true);
        })
        .key(keys::f(2))
        .then([&] {
            EXPECT_EQ(pageRows(), pageOf(1, 0));
            expectFrame(false);
        })
        .key(keys::f(10));
    EXPECT_TRUE(list());

    viewLines("");
    host.then([&] {
            EXPECT_EQ(pageRows(), pageOf(1, 0));
            expectFrame(false);
        })
        .key(keys::f(10));
    EXPECT_TRUE(list());
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(ListViewer, LongLinesAndGlyphs) {
    // A 200-character line takes three rows; ESC and code 1 stand as
    // themselves in video memory, where the screen shows their glyphs.
    viewLines(std::string(200, 'x') + "\r\n\x01\x1B[31mred\x1B]0;title\x07\r\n");
    host.then([&] {
            EXPECT_EQ(screenText(5), std::string(80, 'x'));
            EXPECT_EQ(screenText(6), std::string(80, 'x'));
            EXPECT_EQ(screenText(7), padded(std::string(40, 'x')));
            EXPECT_EQ(screenText(8), padded("\x01\x1B[31mred\x1B]0;title"));
            EXPECT_EQ(charAt(8, 1), 1);
            EXPECT_EQ(charAt(8, 2), 27);
        })
        .key(keys::f(10));
    EXPECT_TRUE(list());
}

TEST_F(ListViewer, AHostTextFileInUtf8WithLFs) {
    viewLines("Hello viewer line 1\nline 2 caf\xC3\xA9\n\xE2\x94\x8C\xE2\x94\x80\xE2\x82\xAC\n");
    host.then([&] {
            EXPECT_EQ(screenText(5), padded("Hello viewer line 1"));
            EXPECT_EQ(screenText(6), padded("line 2 caf\x82"));
            EXPECT_EQ(screenText(7), padded("\xDA\xC4?"));
            EXPECT_EQ(screenText(8), blanks(80));
            expectFrame(false);
        })
        .key(keys::f(10));
    EXPECT_TRUE(list());
}

TEST_F(ListViewer, IgnoresEveryOtherKey) {
    viewLines(numberedLines(45));
    std::string firstPage;
    host.then([&] { firstPage = screenImage(); }).noKey(3);
    // Among them the characters whose codes are those of F2, F10 and PgDn.
    for (pc::BiosKey key :
         {keys::character(13), keys::character(27), keys::character('a'), keys::character('<'),
          keys::character('D'), keys::character('Q'), keys::character(4), keys::character(0xC4),
          keys::f(1), keys::f(3), keys::f(9), keys::pageUp, keys::up, keys::down, keys::home,
          keys::end, keys::ctrlF(2), keys::altF(2), keys::shiftF(2)})
        host.key(key).then([&] { EXPECT_EQ(screenImage(), firstPage); });
    host.key(keys::f(10));
    EXPECT_TRUE(list());
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(ListViewer, LeavesTheDiskManagerAsItWas) {
    support::writeHostFile(dir / "A.TXT", numberedLines(30));
    support::writeHostFile(dir / "B.TXT", numberedLines(3));
    enterAt("C:", "");
    viewFiles("C:", "", {"A.TXT", "B.TXT"}, 2, true);
    const diskmgr::ViewState view = diskmgr::view;
    const diskmgr::EntryTables tables = diskmgr::tables();
    host.then([&] { EXPECT_EQ(screenText(5), padded("line 1")); }).key(keys::f(10));
    EXPECT_TRUE(list());
    EXPECT_EQ(diskmgr::view.viewDirPath, view.viewDirPath);
    EXPECT_EQ(diskmgr::view.fileWindowEnd, view.fileWindowEnd);
    EXPECT_EQ(diskmgr::view.resumeCursorRow, view.resumeCursorRow);
    EXPECT_EQ(diskmgr::tables().fileNames, tables.fileNames);
    EXPECT_EQ(diskmgr::tables().fileCount, tables.fileCount);
    EXPECT_EQ(diskmgr::tables().filesScanned, 1);
    EXPECT_EQ(ui::keys.keyCursorRow, 6);
    EXPECT_EQ(ui::keys.keyCursorColumn, diskmgr::fileColumnCursor);
    EXPECT_EQ(ui::keys.showKeyCursor, 1);
    EXPECT_TRUE(pc::kernel::files::fileTable().files.empty());
}

TEST_F(ListViewer, NothingWithoutAFileUnderTheCursor) {
    support::writeHostFile(dir / "A.TXT", "a\r\n");
    enterAt("C:", "");
    viewFiles("C:", "", {"A.TXT"}, 1, true);
    support::writeHostFile(dir / "B.TXT", "b\r\n");
    const std::string before = screenImage();
    struct Case {
        int row, column;
    };
    for (Case c : {Case{6, diskmgr::fileColumnCursor}, Case{24, diskmgr::fileColumnCursor},
                   Case{4, diskmgr::fileColumnCursor}, Case{5, diskmgr::dirColumnCursor}}) {
        ui::keys.keyCursorRow = c.row;
        ui::keys.keyCursorColumn = c.column;
        // No key is read: an empty script would end the run.
        EXPECT_TRUE(list());
        EXPECT_EQ(screenImage(), before);
    }
}

class ListViewerPlaces : public ListViewer {
  protected:
    void SetUp() override {
        ListViewer::SetUp();
        addDriveD();
    }
};

TEST_F(ListViewerPlaces, DefaultDriveAndDirectoriesBeforeDuringAndAfter) {
    for (const diskmgrtest::PlaceCase& c : diskmgrtest::placeCases()) {
        SCOPED_TRACE(c.name);
        diskmgrtest::preparePlace(*this, c);
        EXPECT_EQ(dosPlaces(), c.before);
        host.then([&] {
                EXPECT_EQ(dosPlaces(), c.during);
                EXPECT_EQ(screenText(5), padded(c.text));
            })
            .key(keys::f(10));
        EXPECT_TRUE(list());
        EXPECT_EQ(dosPlaces(), c.after);
        EXPECT_EQ(host.beeps(), 0);
    }
}

// A file that has gone or changed into something else since the scan, or
// whose directory has gone: its DOS error text on row 3 from column 30, a
// beep and a key wait, nothing else drawn, and the places set back.
TEST_F(ListViewerPlaces, AFileThatCannotBeOpened) {
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
        std::string text;
    };
    const Case cases[] = {
        {"removed meanwhile", [](const fs::path&) {}, "File not found"},
        {"now a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "Access denied"},
        {"now a directory", [](const fs::path& p) { fs::create_directory(p); }, "Access denied"},
        // The file of the same name in the current directory is not the one.
        {"its directory removed",
         [](const fs::path& p) {
             fs::remove_all(p.parent_path());
             support::writeHostFile(p.parent_path().parent_path() / "WORK" / "GONE.TXT", "no\r\n");
         },
         "Path not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reboot();
        fs::remove_all(dir / "WORK");
        fs::remove_all(dir / "SUB");
        fs::create_directories(dir / "WORK");
        fs::create_directories(dir / "SUB");
        c.make(dir / "SUB" / "GONE.TXT");
        enterAt("C:", "WORK");
        viewFiles("C:", "SUB", {"GONE.TXT"});
        ui::writeText("the disk manager screen", 10, 28, 0x07);
        const int beeps = host.beeps();
        host.then([&] {
                EXPECT_EQ(screenText(3, 30, 51), c.text + blanks(51 - c.text.size()));
                EXPECT_EQ(host.beeps(), beeps + 1);
                EXPECT_EQ(dosPlaces(), "C: C:\\WORK D:\\");
            })
            .key(keys::character(' '));
        EXPECT_TRUE(list());
        EXPECT_TRUE(host.scriptDone());
        EXPECT_EQ(screenText(3, 30, 51), blanks(51));
        EXPECT_EQ(screenText(10, 28, 23), "the disk manager screen");
        EXPECT_EQ(dosPlaces(), "C: C:\\WORK D:\\");
        EXPECT_TRUE(pc::kernel::files::fileTable().files.empty());
    }
}

// A read that fails on the way (an I/O error on the disk): the page read so
// far, the cause on row 3, and the command ends with the file closed.
TEST_F(ListViewerPlaces, AReadThatFails) {
    // Twenty lines, then NULs past the first block the viewer reads.
    putFile('C', "SUB/BAD.TXT", numberedLines(20) + std::string(200000, '\0') + "more\r\n");
    fs::create_directories(dir / "WORK");
    enterAt("C:", "WORK");
    viewFiles("C:", "SUB", {"BAD.TXT"});
    host.then([&] {
            EXPECT_EQ(pageRows(), pageOf(1, 20));
            pc::kernel::host::failNextHostOperation(EIO);
        })
        .key(keys::f(2))
        .then([&] {
            EXPECT_EQ(pageRows(), pageOf(1, 0));
            EXPECT_EQ(screenText(1, 28, 18), "FILE  LIST  SCREEN");
            EXPECT_EQ(screenText(25), blanks(72) + "F10:EXit");
            EXPECT_EQ(screenText(3, 30, 18), "Input/output error");
            EXPECT_EQ(host.beeps(), 1);
            EXPECT_EQ(dosPlaces(), "C: C:\\WORK D:\\");
        })
        .key(keys::character(' '));
    EXPECT_TRUE(list());
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(dosPlaces(), "C: C:\\WORK D:\\");
    EXPECT_TRUE(pc::kernel::files::fileTable().files.empty());
}

}  // namespace
