// F7: deleting the file under the cursor and removing the directory under
// the cursor, with the yes/no question on row 3 and the tables kept in step
// with the disk.

#include "diskmgr/commands/delete_command.h"

#include "command_fixture.h"
#include "dos/data_segment.h"

namespace {

using namespace diskmgrtest;
using diskmgr::tables;
using diskmgr::view;
using diskmgr::commands::deleteCommand;

// Adds nothing to the fixture; the class only gives these tests their own suite name.
class DeleteCommand : public CommandMachine {};

TEST_F(DeleteCommand, OnlyEnterOnExactlyYDeletes) {
    // One answer to the question: `keys` queues the keystrokes on the host before the command
    // runs, and `deletes` says whether the file must then be gone.
    struct Case {
        const char* what;
        std::function<void(pc::headless::HeadlessHost&)> keys;
        bool deletes;
    };
    // The field already holds a Y, so a bare Enter confirms. Otherwise the whole answer must be a
    // single y or Y ended with Enter; an empty answer, a longer one or Esc keeps the file.
    const Case cases[] = {
        {"Enter on the given Y", [](auto& h) { h.key(enter); }, true},
        {"Y deleted, y typed", [](auto& h) { h.key(del).type("y").key(enter); }, true},
        {"Y deleted and typed again", [](auto& h) { h.key(del).type("Y").key(enter); }, true},
        {"y typed before the Y", [](auto& h) { h.type("y").key(enter); }, false},
        {"Esc on the Y", [](auto& h) { h.key(escape); }, false},
        {"Esc after typing y", [](auto& h) { h.key(del).type("y").key(escape); }, false},
        {"an empty answer", [](auto& h) { h.key(del).key(enter); }, false},
        {"N", [](auto& h) { h.key(del).type("N").key(enter); }, false},
        {"a word", [](auto& h) { h.key(del).type("yes").key(enter); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round rebuilds the view and both files, because some cases delete REPORT.TXT and
        // others leave it.
        viewRoot();
        addFile("A.TXT", 10);
        addFile("REPORT.TXT", 300);
        cursorOnFile(2);
        // The check is queued as part of the key script, so it runs inside runCommand, while the
        // question is on the screen and before any answer key.
        host.noKey().then([] {
            // The question, and the answer field right behind it.
            EXPECT_EQ(row3(35, 31), "Remove File REPORT.TXT (Y/N)? Y");
            // The question starts in column 35 and takes 30 characters with this name, so the
            // answer stands in column 35 + 30 = 65.
            EXPECT_EQ(support::cursor().column, 65);
        });
        c.keys(host);
        ASSERT_TRUE(runCommand(deleteCommand));
        EXPECT_EQ(fs::exists(dir / "REPORT.TXT"), !c.deletes);
        EXPECT_EQ(tables().fileCount, c.deletes ? 1 : 2);
        // The sizes are 10 and 300: a deletion takes 300 off the total of 310, a refusal leaves
        // it.
        EXPECT_EQ(view.dirSpace, c.deletes ? 10 : 310);
        EXPECT_TRUE(fs::exists(dir / "A.TXT"));
        // The error_code overload does not throw, and REPORT.TXT may already be gone here.
        std::error_code ignored;
        fs::remove(dir / "REPORT.TXT", ignored);
        fs::remove(dir / "A.TXT", ignored);
    }
}

TEST_F(DeleteCommand, TheAnswerFieldStartsWithYRightBehindTheQuestion) {
    addFile("A.B", 1);
    cursorOnFile(1);
    host.noKey().then([] {
        EXPECT_EQ(row3(35, 23), "Remove File A.B (Y/N)? ");
        // The blank after the Y shows that the field holds one character and nothing left over.
        EXPECT_EQ(row3(58, 2), "Y ");
        EXPECT_EQ(support::cursor().column, 58);
    });
    host.key(escape);
    ASSERT_TRUE(runCommand(deleteCommand));
}

TEST_F(DeleteCommand, AMiddleEntryMovesTheLaterEntriesUpWithAllTheirFields) {
    addFile("A.TXT", 100, 87, 6, 15);
    addFile("B.TXT", 2000, 99, 12, 31);
    addFile("C.DAT", 30000, 101, 1, 1);
    addFile("D", 7, 80, 2, 9);
    // An impossible value, so the positive number expected below can only come from the command's
    // own update.
    view.freeSpace = -1;
    cursorOnFile(2);
    host.key(enter);
    ASSERT_TRUE(runCommand(deleteCommand));

    EXPECT_FALSE(fs::exists(dir / "B.TXT"));
    ASSERT_EQ(tables().fileCount, 3);
    EXPECT_EQ(fileEntry(1), (FileEntry{"A.TXT", 100, 87, 6, 15}));
    EXPECT_EQ(fileEntry(2), (FileEntry{"C.DAT", 30000, 101, 1, 1}));
    EXPECT_EQ(fileEntry(3), (FileEntry{"D", 7, 80, 2, 9}));
    // The name field moves whole, leftover bytes and all.
    EXPECT_EQ(tables().fileNames[3], std::string("D\0ZZZZZZZZZZZ", 13));
    // The total falls from 32107 to 30107, by the 2000 bytes of B.TXT alone.
    EXPECT_EQ(view.dirSpace, 100 + 30000 + 7);
    EXPECT_GT(view.freeSpace, 0);  // read again from DOS
}

// With no entry behind the deleted one there is nothing to shift; only the count and the size
// total change.
TEST_F(DeleteCommand, TheLastEntryMovesNothing) {
    addFile("A.TXT", 100);
    addFile("Z.TXT", 55, 90, 3, 4);
    cursorOnFile(2);
    host.key(enter);
    ASSERT_TRUE(runCommand(deleteCommand));
    EXPECT_FALSE(fs::exists(dir / "Z.TXT"));
    ASSERT_EQ(tables().fileCount, 1);
    EXPECT_EQ(fileEntry(1).name, "A.TXT");
    EXPECT_EQ(view.dirSpace, 100);
}

TEST_F(DeleteCommand, AnEntryInAScrolledWindowIsTheOneUnderTheCursor) {
    viewDirectory("MANY");
    // Entry i is named F(i + 10), so entry 25 is F35. If the scroll offset were ignored, row 19
    // would mean entry 15, and F25 would be deleted instead.
    for (int i = 1; i <= 30; ++i) addFile("F" + std::to_string(i + 10), static_cast<size_t>(i));
    cursorOnFile(25, 30);  // row 19 of a window showing entries 11 to 30
    host.key(enter);
    ASSERT_TRUE(runCommand(deleteCommand));
    EXPECT_FALSE(fs::exists(dir / "MANY" / "F35"));
    EXPECT_TRUE(fs::exists(dir / "MANY" / "F34"));
    // The slot of the deleted entry now holds its successor.
    EXPECT_EQ(fileEntry(25).name, "F36");
    EXPECT_EQ(tables().fileCount, 29);
}

TEST_F(DeleteCommand, AFileSomeoneElseRemovedLeavesTheListSilently) {
    addFile("GONE.TXT", 40);
    addFile("KEPT.TXT", 2);
    // The file goes from the disk after it was listed, so the delete finds nothing. The command
    // still drops the entry and its 40 bytes, without a beep or a message.
    fs::remove(dir / "GONE.TXT");
    cursorOnFile(1);
    host.key(enter);
    ASSERT_TRUE(runCommand(deleteCommand));
    EXPECT_EQ(host.beeps(), 0);
    ASSERT_EQ(tables().fileCount, 1);
    EXPECT_EQ(fileEntry(1).name, "KEPT.TXT");
    EXPECT_EQ(view.dirSpace, 2);
}

TEST_F(DeleteCommand, AReadOnlyFileIsRefusedAndStaysListed) {
    addFile("KEEP.TXT", 123);
    // A POSIX host would let the file be unlinked, since that depends on the directory's
    // permissions. The refusal therefore has to come from the emulated side.
    fs::permissions(dir / "KEEP.TXT", fs::perms::owner_read | fs::perms::group_read);
    cursorOnFile(1);
    // Enter accepts the Y, the check sees the error text, and the x ends the key wait after it.
    host.key(enter).then([] { EXPECT_EQ(row3(30, 13), "Access denied"); }).key(character('x'));
    ASSERT_TRUE(runCommand(deleteCommand));
    EXPECT_EQ(host.beeps(), 1);
    EXPECT_TRUE(fs::exists(dir / "KEEP.TXT"));
    ASSERT_EQ(tables().fileCount, 1);
    EXPECT_EQ(fileEntry(1).name, "KEEP.TXT");
    EXPECT_EQ(view.dirSpace, 123);
}

TEST_F(DeleteCommand, AnEmptyDirectoryIsRemovedAndTheLaterNamesMoveUp) {
    addDirectory("123");
    addDirectory("DOS");
    addDirectory("UTIL");
    addFile("A.TXT", 5);
    view.freeSpace = 77;
    // Entry 1 is the root, so 123, DOS and UTIL are entries 2 to 4.
    cursorOnDirectory(3);
    host.noKey().then([] { EXPECT_EQ(row3(35, 26), "Remove Path C:\\DOS (Y/N)? "); });
    host.key(enter);
    ASSERT_TRUE(runCommand(deleteCommand));
    EXPECT_FALSE(fs::exists(dir / "DOS"));
    ASSERT_EQ(tables().dirCount, 3);
    EXPECT_EQ(tables().dirNames[2], "123");
    EXPECT_EQ(tables().dirNames[3], "UTIL");
    // Neither the file table nor the free space is touched.
    EXPECT_EQ(tables().fileCount, 1);
    EXPECT_EQ(view.freeSpace, 77);
    // The viewed directory is still there, so its scanned file list stays valid.
    EXPECT_EQ(tables().filesScanned, 1);
}

TEST_F(DeleteCommand, ANonEmptyDirectoryIsRefusedAndStaysListed) {
    addDirectory("FULL");
    // Written to the disk only; the tables do not show that FULL has contents, so the refusal
    // comes from the attempt to remove it.
    support::writeHostFile(dir / "FULL" / "X.TXT", "x");
    cursorOnDirectory(2);
    host.key(enter).then([] { EXPECT_EQ(row3(30, 13), "Access denied"); }).key(character('x'));
    ASSERT_TRUE(runCommand(deleteCommand));
    EXPECT_EQ(host.beeps(), 1);
    EXPECT_TRUE(fs::exists(dir / "FULL" / "X.TXT"));
    ASSERT_EQ(tables().dirCount, 2);
    EXPECT_EQ(tables().dirNames[2], "FULL");
}

TEST_F(DeleteCommand, TheRootEntryAndTheEntryDirectoryAreNeverAskedFor) {
    addDirectory("HOME");
    addDirectory("WORK");
    view.entryDirName = "HOME";
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        cursorOnDirectory(index);
        // No key in the script: a question would wait for one.
        ASSERT_TRUE(runCommand(deleteCommand));
        EXPECT_TRUE(messageLineBlank());
    }
    EXPECT_TRUE(fs::exists(dir / "HOME"));
    EXPECT_EQ(tables().dirCount, 3);
}

TEST_F(DeleteCommand, ARowWithoutAnEntryDoesNothing) {
    addFile("A.TXT", 1);
    addDirectory("EMPTY");
    // Entries start on row 5. Row 4 lies above them, row 7 is the first one empty in both columns,
    // and row 24 is the last of the window.
    for (int row : {4, 7, 24}) {
        SCOPED_TRACE(row);
        ui::keys.keyCursorColumn = diskmgr::fileColumnCursor;
        ui::keys.keyCursorRow = row;
        ASSERT_TRUE(runCommand(deleteCommand));
        ui::keys.keyCursorColumn = diskmgr::dirColumnCursor;
        ASSERT_TRUE(runCommand(deleteCommand));
    }
    EXPECT_TRUE(messageLineBlank());
    EXPECT_EQ(tables().fileCount, 1);
    EXPECT_EQ(tables().dirCount, 2);
}

TEST_F(DeleteCommand, TheAnswerFieldFollowsPathsOfEveryLength) {
    // From one character up to twelve, the longest 8.3 name.
    for (const std::string name : {"A", "GAMES", "LONGNAME", "LONGNAME.EXT"}) {
        SCOPED_TRACE(name);
        viewRoot();
        addDirectory(name);
        cursorOnDirectory(2);
        const std::string question = "Remove Path C:\\" + name + " (Y/N)? ";
        // "Remove Path C:\" puts the name in column 50 and " (Y/N)? " adds 8, so A gives column 59
        // and LONGNAME.EXT column 70.
        const int answerColumn = 55 + static_cast<int>(name.size()) + 3;
        ASSERT_EQ(answerColumn, 35 + static_cast<int>(question.size()));
        host.noKey().then([&] {
            EXPECT_EQ(row3(35, static_cast<int>(question.size()) + 1), question + "Y");
            EXPECT_EQ(support::cursor().row, 3);
            EXPECT_EQ(support::cursor().column, answerColumn);
        });
        host.key(escape);
        ASSERT_TRUE(runCommand(deleteCommand));
        EXPECT_TRUE(fs::exists(dir / name));
    }
}

TEST_F(DeleteCommand, RemovingTheViewedDirectoryMovesTheViewToTheRoot) {
    addDirectory("OLD");
    viewDirectory("VIEWED");
    // A scrolled window, so that the return to 20, the end of the first page, can be seen.
    view.fileWindowEnd = 40;
    cursorOnDirectory(3);
    host.key(enter);
    ASSERT_TRUE(runCommand(deleteCommand));
    EXPECT_FALSE(fs::exists(dir / "VIEWED"));
    EXPECT_EQ(view.viewDirName, "");
    EXPECT_EQ(view.viewDirPath, "\\");
    EXPECT_EQ(view.fileWindowEnd, 20);
    // The file table belonged to the removed directory, so it no longer counts as scanned for the
    // root.
    EXPECT_EQ(tables().filesScanned, 0);
    EXPECT_EQ(tables().dirCount, 2);
}

TEST_F(DeleteCommand, TheDosCurrentDirectoryIsRefused) {
    addDirectory("HERE");
    addDirectory("OTHER");
    // HERE must not be the entry directory, or the command would skip it without asking and DOS
    // would never be tried.
    view.entryDirName = "OTHER";  // entered elsewhere; DOS has moved on since
    pc::CpuRegisters r;
    dos::putBytes(dos::place::pathText, std::string("C:\\HERE") + '\0');
    // Function 3Bh of INT 21h changes the current directory to the zero-terminated path at DS:DX,
    // which is why the text is first put into the data segment. Carry would report a failure.
    r.ax = 0x3B00;
    r.ds = dos::dataSegment();
    r.dx = dos::place::pathText;
    pc::machine().interrupt(0x21, r);
    ASSERT_FALSE(r.carry);
    cursorOnDirectory(2);
    host.key(enter)
        .then([] { EXPECT_EQ(row3(30, 41), "Attempted to remove the current directory"); })
        .key(character('x'));
    ASSERT_TRUE(runCommand(deleteCommand));
    EXPECT_TRUE(fs::exists(dir / "HERE"));
    EXPECT_EQ(tables().dirCount, 3);
}

}  // namespace
