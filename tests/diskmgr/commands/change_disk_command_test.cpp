// F5: another disk becomes the viewed disk, at its root, with both tables
// to be read again and both columns on their first pages.

#include "diskmgr/commands/change_disk_command.h"

#include "command_fixture.h"

namespace {

using namespace diskmgrtest;
using diskmgr::tables;
using diskmgr::view;
using diskmgr::commands::changeDiskCommand;

// Runs the change-disk command on typed answers and checks the view and the tables it leaves.
// viewFarDown puts both into a state that differs from what a change of disk sets, so a test can
// tell a change from none; it must run before each command, since an accepted answer alters that
// shared state. An answer counts when it is a single letter, not that of the viewed disk, closed
// with Enter.
class ChangeDiskCommand : public CommandMachine {
  protected:
    // The view somewhere down both lists of C:\WORK.
    void viewFarDown() {
        viewRoot();
        viewDirectory("WORK");
        addFile("A.TXT", 1);
        view.fileWindowEnd = 45;
        view.dirWindowEnd = 33;
        // Comes after viewRoot, which sets 0. No disk has -1 bytes free, so a -1 found later means
        // that the command stored nothing here.
        view.freeSpace = -1;
    }
    bool unchanged() const {
        return view.viewDisk == "C:" && view.viewDirPath == "\\WORK\\" &&
               view.viewDirName == "WORK" && view.fileWindowEnd == 45 && view.dirWindowEnd == 33 &&
               tables().dirCount == 2 && tables().filesScanned == 1 && view.freeSpace == -1;
    }
};

TEST_F(ChangeDiskCommand, AnyLetterOfAnotherDiskIsTaken) {
    std::vector<std::pair<std::string, char>> answers = {
        {"b", 'B'}, {"d", 'D'}, {"a", 'A'}, {"z", 'Z'}, {"M", 'M'}};
    // Letters past the M of the prompt are taken too, N to Z; C is absent because it is the viewed
    // disk.
    for (char letter = 'N'; letter <= 'Z'; ++letter)
        answers.emplace_back(std::string(1, letter), letter);
    for (const auto& [typed, letter] : answers) {
        SCOPED_TRACE(typed);
        viewFarDown();
        host.noKey().then([] {
            // The question takes 22 columns, 35 to 56, so the field starts at 57.
            EXPECT_EQ(row3(35, 22), "Enter New Disk (A-M): ");
            EXPECT_EQ(support::cursor().column, 57);
        });
        host.type(typed).key(enter);
        ASSERT_TRUE(runCommand(changeDiskCommand));
        EXPECT_EQ(view.viewDisk, std::string(1, letter) + ":");
        EXPECT_EQ(support::charAt(6, 14), letter);
        EXPECT_EQ(view.viewDirPath, "\\");
        EXPECT_EQ(view.viewDirName, "");
        EXPECT_EQ(view.fileWindowEnd, 20);
        EXPECT_EQ(view.dirWindowEnd, 20);
        EXPECT_EQ(tables().dirCount, 0);
        EXPECT_EQ(tables().filesScanned, 0);
        // The free space of the new disk; 0 for one that is not there, which
        // DOS answers without an error.
        if (letter == 'D') {
            // The fixture puts D: on a real directory; the other letters tried here have none.
            EXPECT_GT(view.freeSpace, 0);
        } else {
            EXPECT_EQ(view.freeSpace, 0);
        }
        EXPECT_EQ(host.beeps(), 0);
    }
}

TEST_F(ChangeDiskCommand, AnythingButOneLetterOfAnotherDiskChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(pc::headless::HeadlessHost&)> keys;
    };
    // The signs [ ` { @ lie directly beside the letters in ASCII, at 0x5B, 0x60, 0x7B and 0x40, so
    // a range check that is off by one would take them.
    const Case cases[] = {
        {"a digit", [](auto& h) { h.type("4").key(enter); }},
        {"two letters", [](auto& h) { h.type("DE").key(enter); }},
        {"empty", [](auto& h) { h.key(enter); }},
        {"empty, Esc", [](auto& h) { h.key(escape); }},
        {"a letter, Esc", [](auto& h) { h.type("d").key(escape); }},
        {"the viewed disk", [](auto& h) { h.type("C").key(enter); }},
        {"the viewed disk in lower case", [](auto& h) { h.type("c").key(enter); }},
        {"a colon after the letter", [](auto& h) { h.type("D:").key(enter); }},
        {"[ between the capitals and the small letters", [](auto& h) { h.type("[").key(enter); }},
        {"`", [](auto& h) { h.type("`").key(enter); }},
        {"{ after z", [](auto& h) { h.type("{").key(enter); }},
        {"@ before A", [](auto& h) { h.type("@").key(enter); }},
        {"a blank", [](auto& h) { h.type(" ").key(enter); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        viewFarDown();
        c.keys(host);
        ASSERT_TRUE(runCommand(changeDiskCommand));
        EXPECT_TRUE(unchanged());
    }
}

}  // namespace
