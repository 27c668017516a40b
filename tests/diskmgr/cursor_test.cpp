// The block cursor and the two windows: movement keys, paging, moving
// between the columns, and opening a directory.

#include <gtest/gtest.h>

#include "diskmgr/disk_manager_fixture.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"
#include "ui/keys.h"

namespace {

using namespace dmtest;
using diskmgr::view;
using support::screenText;

class Cursor : public DiskManagerMachine {
  protected:
    // The file names on rows 5 to 24; "" for a blank row.
    static std::vector<std::string> fileColumn() {
        std::vector<std::string> names;
        for (int row = 5; row <= 24; ++row) names.push_back(fileNameShown(row));
        return names;
    }
    // F<first>.TXT ... F<last>.TXT, then blanks to 20 rows.
    static std::vector<std::string> numbered(int first, int last) {
        std::vector<std::string> names;
        for (int i = first; i <= last; ++i)
            names.push_back("F" + std::to_string(100 + i).substr(1) + ".TXT");
        names.resize(20);
        return names;
    }
    static int row() { return ui::keys.keyCursorRow; }
    static int column() { return ui::keys.keyCursorColumn; }
    void keysThen(std::initializer_list<pc::BiosKey> pressed, std::function<void()> check) {
        for (pc::BiosKey k : pressed) host.key(k);
        host.noKey().then(std::move(check));
    }
};

TEST_F(Cursor, PagingThroughFortyFiveFiles) {
    makeNumberedFiles(45);  // no subdirectory: the cursor starts in the file column
    keysThen({}, [] {
        EXPECT_EQ(fileColumn(), numbered(1, 20));
        EXPECT_EQ(column(), 26);
        EXPECT_EQ(row(), 5);
        EXPECT_EQ(support::cursor().column, 26);
        EXPECT_FALSE(support::cursor().hidden);
    });
    for (int i = 0; i < 15; ++i) host.key(keys::down);
    keysThen({keys::pageDown}, [] {
        EXPECT_EQ(fileColumn(), numbered(21, 40));
        EXPECT_EQ(row(), 20);
    });
    keysThen({keys::pageDown}, [] {
        EXPECT_EQ(fileColumn(), numbered(41, 45));  // blanks below row 9
        EXPECT_EQ(row(), 9);                        // pulled back to the last file
    });
    keysThen({keys::pageDown}, [] {
        EXPECT_EQ(fileColumn(), numbered(41, 45));
        EXPECT_EQ(row(), 9);
    });
    keysThen({keys::pageUp}, [] {
        EXPECT_EQ(fileColumn(), numbered(21, 40));
        EXPECT_EQ(row(), 9);
    });
    keysThen({keys::home}, [] {
        EXPECT_EQ(fileColumn(), numbered(1, 20));
        EXPECT_EQ(row(), 5);
    });
    keysThen({keys::pageUp}, [] { EXPECT_EQ(fileColumn(), numbered(1, 20)); });
    keysThen({keys::end}, [] {
        EXPECT_EQ(fileColumn(), numbered(26, 45));
        EXPECT_EQ(row(), 24);
        EXPECT_EQ(fileNameShown(row()), "F45.TXT");
    });
    EXPECT_FALSE(runDiskManager());
}

TEST_F(Cursor, ScrollingByOneAtTheWindowsEdges) {
    makeNumberedFiles(45);
    for (int i = 0; i < 19; ++i) host.key(keys::down);
    keysThen({}, [] { EXPECT_EQ(row(), 24); });
    keysThen({keys::down}, [] {
        EXPECT_EQ(fileColumn(), numbered(2, 21));
        EXPECT_EQ(row(), 24);
    });
    for (int i = 0; i < 19; ++i) host.key(keys::up);
    keysThen({}, [] {
        EXPECT_EQ(fileColumn(), numbered(2, 21));
        EXPECT_EQ(row(), 5);
    });
    keysThen({keys::up}, [] {
        EXPECT_EQ(fileColumn(), numbered(1, 20));
        EXPECT_EQ(row(), 5);
    });
    keysThen({keys::up}, [] {
        EXPECT_EQ(fileColumn(), numbered(1, 20));
        EXPECT_EQ(row(), 5);
    });
    EXPECT_FALSE(runDiskManager());
}

TEST_F(Cursor, EndOnAShortListMovesOnlyTheCursor) {
    makeNumberedFiles(12);
    for (int i = 0; i < 5; ++i) host.key(keys::down);
    keysThen({}, [] { EXPECT_EQ(row(), 10); });
    keysThen({keys::end}, [] {
        EXPECT_EQ(row(), 16);
        EXPECT_EQ(fileColumn(), numbered(1, 12));
        EXPECT_EQ(view.fileWindowEnd, 20);
    });
    keysThen({keys::down}, [] { EXPECT_EQ(row(), 16); });  // never past the last file
    keysThen({keys::pageDown}, [] { EXPECT_EQ(fileColumn(), numbered(1, 12)); });
    EXPECT_FALSE(runDiskManager());
}

TEST_F(Cursor, LeftAndRightGoThroughTheColumnsInReadingOrder) {
    makeNumberedFiles(22);
    makeDir("AAA");
    makeDir("BBB");  // the directory column: root, AAA, BBB on rows 5 to 7
    keysThen({}, [] {
        EXPECT_EQ(column(), 68);  // a root with subdirectories starts there
        EXPECT_EQ(row(), 5);
    });
    keysThen({keys::right}, [] {
        EXPECT_EQ(column(), 26);
        EXPECT_EQ(row(), 6);  // the start of the next row
    });
    keysThen({keys::left}, [] {
        EXPECT_EQ(column(), 68);
        EXPECT_EQ(row(), 5);  // the end of the row above
    });
    keysThen({keys::left}, [] {
        EXPECT_EQ(column(), 26);  // the same row
        EXPECT_EQ(row(), 5);
    });
    keysThen({keys::left}, [] {
        EXPECT_EQ(column(), 68);
        EXPECT_EQ(row(), 5);  // not above row 5
    });
    keysThen({keys::right}, [] { EXPECT_EQ(column(), 26); });
    for (int i = 0; i < 14; ++i) host.key(keys::down);
    keysThen({}, [] { EXPECT_EQ(row(), 20); });
    keysThen({keys::left}, [] {
        EXPECT_EQ(column(), 68);
        EXPECT_EQ(row(), 7);  // row 19, pulled back to the last directory
    });
    keysThen({keys::right}, [] {
        EXPECT_EQ(column(), 26);
        EXPECT_EQ(row(), 8);
    });
    keysThen({keys::end}, [] {
        EXPECT_EQ(row(), 24);
        EXPECT_EQ(fileNameShown(24), "F22.TXT");
    });
    keysThen({keys::right}, [] {
        EXPECT_EQ(column(), 68);
        EXPECT_EQ(row(), 7);  // pulled back to the last directory; nothing scrolls
        EXPECT_EQ(fileColumn(), numbered(3, 22));
    });
    EXPECT_FALSE(runDiskManager());
}

TEST_F(Cursor, RightFromTheLastDirectoryRowLandsOnTheLastFile) {
    makeNumberedFiles(3);
    for (int i = 1; i <= 25; ++i) makeDir("D" + std::to_string(100 + i).substr(1));
    for (int i = 0; i < 19; ++i) host.key(keys::down);
    keysThen({}, [] {
        EXPECT_EQ(column(), 68);
        EXPECT_EQ(row(), 24);
        EXPECT_EQ(dirLine(24), "D19        ");
    });
    keysThen({keys::right}, [] {
        EXPECT_EQ(column(), 26);
        EXPECT_EQ(row(), 7);
    });
    EXPECT_FALSE(runDiskManager());
}

TEST_F(Cursor, InAnEmptyFileColumnTheCursorRestsOnTheHeadingRow) {
    makeDir("EMPTY");
    host.key(keys::down).key(keys::f(2));
    keysThen({}, [] {
        EXPECT_EQ(screenText(7, 3, 16), "Directory: EMPTY");
        EXPECT_EQ(screenText(10, 7, 9), "Files:  0");
        EXPECT_EQ(screenText(8, 3, 22), "Dir Space:           0");
        EXPECT_EQ(column(), 26);
        EXPECT_EQ(row(), 5);
    });
    struct Step {
        pc::BiosKey key;
        int row;
    } steps[] = {{keys::up, 4},     {keys::home, 5},    {keys::down, 4},     {keys::home, 5},
                 {keys::end, 4},    {keys::pageUp, 4},  {keys::pageDown, 4}, {keys::home, 5},
                 {keys::pageUp, 5}, {keys::pageDown, 5}};
    for (const Step& s : steps) keysThen({s.key}, [s] { EXPECT_EQ(row(), s.row); });
    EXPECT_FALSE(runDiskManager());
}

TEST_F(Cursor, F2OpensTheDirectoryUnderTheCursorAndTheRootAgain) {
    makeFile("ROOT.TXT");
    makeDir("SUB");
    makeFile("SUB/INNER.TXT", 3);
    makeNumberedFiles(30);
    host.key(keys::down).key(keys::f(2));
    keysThen({}, [] {
        EXPECT_EQ(view.viewDirName, "SUB");
        EXPECT_EQ(view.viewDirPath, "\\SUB\\");
        EXPECT_EQ(screenText(7, 3, 14), "Directory: SUB");
        EXPECT_EQ(fileColumn()[0], "INNER.TXT");
        EXPECT_EQ(fileColumn()[1], "");
        EXPECT_EQ(column(), 26);  // a subdirectory's view starts in the file column
        EXPECT_EQ(row(), 5);
    });
    // In the file column F2 lists the file instead; F10 leaves the viewer.
    keysThen({keys::f(2), keys::f(10)}, [] { EXPECT_EQ(view.viewDirName, "SUB"); });
    // Back to the root entry: up and left from the file column.
    keysThen({keys::left, keys::f(2)}, [] {
        EXPECT_EQ(view.viewDirName, "");
        EXPECT_EQ(view.viewDirPath, "\\");
        EXPECT_EQ(screenText(7, 3, 12), "Directory:  ");
        EXPECT_EQ(fileColumn(), numbered(1, 20));
        EXPECT_EQ(column(), 68);
        EXPECT_EQ(row(), 5);
    });
    keysThen({keys::right, keys::pageDown, keys::left}, [] {
        EXPECT_EQ(view.fileWindowEnd, 40);
        EXPECT_EQ(column(), 68);
    });
    // A row without a directory, as after the last one was removed, opens nothing.
    host.then([] { ui::keys.keyCursorRow = 10; });
    keysThen({keys::f(2)}, [] { EXPECT_EQ(view.fileWindowEnd, 40); });
    keysThen({keys::f(2)}, [] { EXPECT_EQ(view.fileWindowEnd, 20); });  // on the root entry
    EXPECT_FALSE(runDiskManager());
}

}  // namespace
