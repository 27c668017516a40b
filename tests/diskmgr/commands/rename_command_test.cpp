// F3: renaming the file under the cursor, or moving it to another
// directory of the viewed disk, with the typed name on row 3.

#include "diskmgr/commands/rename_command.h"

#include <vector>

#include "command_fixture.h"

namespace {

using namespace diskmgrtest;
using diskmgr::tables;
using diskmgr::commands::renameCommand;

// Runs the rename command with scripted keys on a host directory that plays the viewed disk, then
// checks the host files, row 3, the beeps and the tables. SetUp leaves the cursor on OLD.TXT,
// whose text "old bytes" identifies the file wherever a rename puts it. Each test queues its keys
// and screen checks first, mostly through renameTo, and the command uses them up when it runs. In
// these tests filesScanned stays 1 when no rename was tried, and is 0 after a successful or a
// refused one.
class RenameCommand : public CommandMachine {
  protected:
    void SetUp() override {
        CommandMachine::SetUp();
        addDirectory("OTHER");
        viewDirectory("WORK");
        addFile("A.TXT", 3);
        support::writeHostFile(dir / "WORK" / "OLD.TXT", "old bytes");
        // The size 9 is the length of "old bytes", so the listed entry agrees with the host file.
        listFile({"OLD.TXT", 9, 90, 1, 2});
        cursorOnFile(2);
    }
    // Types `name`, ended by `end`, with checks of row 3 while the field is open.
    void renameTo(const std::string& name, BiosKey endKey = enter) {
        // Queued ahead of the typed name, so the check sees the field still empty: the prompt's 21
        // characters start at column 30, which puts the cursor at 51.
        host.noKey().then([] {
            EXPECT_EQ(row3(30, 21), "Enter new file name: ");
            EXPECT_EQ(support::cursor().column, 51);
        });
        host.type(name).key(endKey);
    }
    fs::path work() const { return dir / "WORK"; }
};

TEST_F(RenameCommand, ANameIsTakenInsideTheViewedDirectory) {
    renameTo("new.txt");
    ASSERT_TRUE(runCommand(renameCommand));
    EXPECT_FALSE(fs::exists(work() / "OLD.TXT"));
    EXPECT_EQ(support::readHostFile(work() / "new.txt"), "old bytes");  // the case as typed
    EXPECT_EQ(tables().filesScanned, 0);
    EXPECT_EQ(tables().dirCount, 3);  // the directory table stays
    EXPECT_TRUE(messageLineBlank());
    EXPECT_EQ(host.beeps(), 0);
}

TEST_F(RenameCommand, ANameFromTheRootMovesTheFile) {
    // The leading backslash makes the name count from the root of the disk; without it the name
    // would be looked up below WORK.
    renameTo("\\OTHER\\NAME.EXT");
    ASSERT_TRUE(runCommand(renameCommand));
    EXPECT_FALSE(fs::exists(work() / "OLD.TXT"));
    EXPECT_EQ(support::readHostFile(dir / "OTHER" / "NAME.EXT"), "old bytes");
    EXPECT_EQ(tables().filesScanned, 0);
}

TEST_F(RenameCommand, EscTakesTheTypedNameAsEnterDoes) {
    renameTo("KEPT.TXT", escape);
    ASSERT_TRUE(runCommand(renameCommand));
    EXPECT_EQ(support::readHostFile(work() / "KEPT.TXT"), "old bytes");
}

TEST_F(RenameCommand, AnEmptyNameRenamesNothing) {
    for (BiosKey endKey : {enter, escape}) {
        // The field is emptied by editing, not left untouched. Neither pass changes the file, so
        // the second needs no new setup.
        host.type("X").key(backspace).key(endKey);
        ASSERT_TRUE(runCommand(renameCommand));
        EXPECT_EQ(support::readHostFile(work() / "OLD.TXT"), "old bytes");
        EXPECT_EQ(tables().filesScanned, 1);
        EXPECT_TRUE(messageLineBlank());
    }
}

TEST_F(RenameCommand, AnExistingNameIsRefusedAndNothingIsOverwritten) {
    renameTo("A.TXT");
    // The message stays until a key is pressed, so the check must come before the 'x' that
    // dismisses it.
    host.then([] { EXPECT_EQ(row3(30, 13), "Access denied"); }).key(character('x'));
    ASSERT_TRUE(runCommand(renameCommand));
    EXPECT_EQ(host.beeps(), 1);
    EXPECT_EQ(support::readHostFile(work() / "OLD.TXT"), "old bytes");
    EXPECT_EQ(support::readHostFile(work() / "A.TXT"), "xxx");
    EXPECT_EQ(tables().filesScanned, 0);
    EXPECT_TRUE(messageLineBlank());
}

TEST_F(RenameCommand, AMissingDirectoryOrFileIsReported) {
    struct Case {
        const char* typed;
        const char* message;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"\\NOWHERE\\X.TXT", "Path not found", [] {}},
        {"NOWHERE\\X.TXT", "Path not found", [] {}},
        {"NEW.TXT", "File not found", [this] { fs::remove(work() / "OLD.TXT"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Written before c.before() runs, so that the last case can take the file away again.
        support::writeHostFile(work() / "OLD.TXT", "old bytes");
        c.before();
        // The beep count runs on through the loop, so each case compares with its own starting
        // value.
        const int beeps = host.beeps();
        renameTo(c.typed);
        // Both messages are exactly 14 characters long, so the comparison covers them whole.
        host.then([&] { EXPECT_EQ(row3(30, 14), std::string(c.message).substr(0, 14)); })
            .key(character('x'));
        ASSERT_TRUE(runCommand(renameCommand));
        EXPECT_EQ(host.beeps(), beeps + 1);
        EXPECT_TRUE(messageLineBlank());
        EXPECT_FALSE(fs::exists(work() / "NEW.TXT"));
        EXPECT_FALSE(fs::exists(dir / "NOWHERE"));
        if (fs::exists(work() / "OLD.TXT")) {
            EXPECT_EQ(support::readHostFile(work() / "OLD.TXT"), "old bytes");
        }
    }
}

TEST_F(RenameCommand, OnlyAFileUnderTheCursorIsRenamed) {
    cursorOnDirectory(2);
    ASSERT_TRUE(runCommand(renameCommand));  // asks nothing: no key in the script
    // SetUp adds two files and selects the second with 2, so 3 lies past them.
    cursorOnFile(3);
    ASSERT_TRUE(runCommand(renameCommand));
    EXPECT_TRUE(messageLineBlank());
    EXPECT_EQ(tables().filesScanned, 1);
}

// Typed names never reach a shell; at worst DOS refuses them, and the file
// is never lost.
TEST_F(RenameCommand, HostileNamesStayNames) {
    const std::string names[] = {
        "$(touch PWNED)",
        "a;touch PWNED",
        "a|touch PWNED",
        "`touch PWNED`",
        "'q'",
        "..\\..\\..\\ESCAPED.TXT",
        std::string(70, 'L'),
        std::string(130, 'M'),
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        renameTo(name);
        // A refusal waits for a key, and the run ends there with the script.
        runCommand(renameCommand);
        std::vector<fs::path> holding;
        for (const fs::path& d : {dir, work(), dir / "OTHER"})
            for (const auto& entry : fs::directory_iterator(d)) {
                // A substring search also fails if the renamed file itself keeps PWNED in its
                // name.
                EXPECT_EQ(entry.path().filename().string().find("PWNED"), std::string::npos);
                if (entry.is_regular_file() && support::readHostFile(entry.path()) == "old bytes")
                    holding.push_back(entry.path());
            }
        // No match would mean the file was lost or left these directories, two that it was
        // duplicated. The assertion must stop the test, as holding[0] is used next.
        ASSERT_EQ(holding.size(), 1u);
        // Back under its own name for the next case.
        fs::rename(holding[0], work() / "OLD.TXT");
        EXPECT_FALSE(fs::exists(dir.parent_path() / "PWNED"));
        EXPECT_FALSE(fs::exists(dir.parent_path() / "ESCAPED.TXT"));
    }
}

}  // namespace
