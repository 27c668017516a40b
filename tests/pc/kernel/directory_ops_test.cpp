// Removing and changing directories, deleting and renaming files: the
// results and error codes DOS gives.

#include <gtest/gtest.h>
#include <unistd.h>

#include "dos_calls.h"

namespace {

using namespace kerneltest;

// Drive D: is rooted in a directory inside C:'s root, so one host directory can be reached by two
// DOS paths. The expected numbers are DOS error codes: 2 file not found, 3 path not found, 5
// access denied, 15 invalid drive, 16 current directory, 17 not the same device.
class DirectoryOps : public DosTest {
  protected:
    void SetUp() override {
        DosTest::SetUp();
        makeFile("file.txt", "f");
        makeFile("full/inside.txt", "i");
        makeDir("empty");
        makeDir("Current");
        fs::path locked = makeFile("locked.txt", "l");
        // Without the owner's write bit the file counts as read-only for DOS: deleting it gives 5,
        // yet renaming it works.
        fs::permissions(locked, fs::perms::owner_read);
        other = dir / "d-root";
        fs::create_directories(other / "away");
        options.drives['D'] = other;
        // D: was added after the base set-up had run, so the machine is started again with the new
        // drive table.
        reboot();
    }
    fs::path other;
};

TEST_F(DirectoryOps, RemoveDirectory) {
    ASSERT_EQ(chdir("D:\\AWAY"), 0);  // D:'s current directory
    ASSERT_EQ(chdir("CURRENT"), 0);
    ASSERT_EQ(chdir("\\"), 0);
    ASSERT_EQ(chdir("CURRENT"), 0);
    // The current directory is \CURRENT by now, hence the leading backslashes. D:AWAY starts from
    // D:'s own current directory, so it means D:\AWAY\AWAY and gives 3, while D:\AWAY itself is in
    // use and gives 16.
    struct Case {
        const char* path;
        int error;
    } cases[] = {
        {"\\NOWHERE", 3}, {"\\NODIR\\SUB", 3}, {"\\FULL", 5},       {"\\", 5},
        {"D:\\", 5},      {"\\FILE.TXT", 5},   {".", 16},           {"\\CURRENT", 16},
        {"D:\\AWAY", 16}, {"D:AWAY", 3},       {"Q:\\X", 15},       {"\\EMPTY", 0},
        {"NUL", 5},       {"\\FULL\\CON", 5},  {"\\NODIR\\NUL", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(rmdir(c.path), c.error) << c.path;
    EXPECT_FALSE(fs::exists(dir / "empty"));
    EXPECT_TRUE(fs::exists(dir / "full" / "inside.txt"));
    // The same directory reached through another drive is still a current directory.
    EXPECT_EQ(rmdir("C:\\D-ROOT\\AWAY"), 16);
}

TEST_F(DirectoryOps, ChangeDirectory) {
    struct Case {
        const char* path;
        int error;
        const char* now;
    } cases[] = {
        {"full", 0, "FULL"},
        {"..", 0, ""},
        {"NOWHERE", 3, ""},
        {"FILE.TXT", 3, ""},
        {"C:\\FULL\\", 0, "FULL"},
        {"\\", 0, ""},
        {"Q:\\", 15, ""},
        {"FULL\\INSIDE.TXT", 3, ""},
        {"NUL", 3, ""},
        {"FULL\\PRN.X", 3, ""},
    };
    // The rows depend on their order, as each starts where the one before left off: "full" enters
    // FULL, ".." returns to the root, and a refused path must leave the directory unchanged.
    for (const auto& c : cases) {
        EXPECT_EQ(chdir(c.path), c.error) << c.path;
        EXPECT_EQ(cwd(), c.now) << c.path;
    }
}

TEST_F(DirectoryOps, DeleteFile) {
    // A FIFO is neither a regular file nor a directory. Deleting it is refused with 5, whereas a
    // directory or a wildcard counts as not found and gives 2.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0666), 0);
    struct Case {
        const char* path;
        int error;
    } cases[] = {
        {"NOFILE.TXT", 2}, {"NODIR\\FILE.TXT", 3},
        {"LOCKED.TXT", 5}, {"EMPTY", 2},
        {"\\", 2},         {"*.TXT", 2},
        {"PIPE", 5},       {"Q:FILE.TXT", 15},
        {"NUL", 5},        {"prn.txt", 5},
        {"FULL\\AUX", 5},  {"NODIR\\CON", 3},
        {"file.TXT", 0},   {"FULL\\INSIDE.TXT", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(del(c.path), c.error) << c.path;
    EXPECT_FALSE(fs::exists(dir / "file.txt"));
    EXPECT_FALSE(fs::exists(dir / "full" / "inside.txt"));
    EXPECT_TRUE(fs::exists(dir / "locked.txt"));
    EXPECT_TRUE(fs::exists(dir / "empty"));
}

TEST_F(DirectoryOps, RenameRefusesWhatDosRefuses) {
    makeFile("Target.TXT", "t");
    // Each row must fail, which keeps FILE.TXT in place for the next one. The order of the checks
    // shows in the codes: a missing source comes before a device as target (NOFILE.TXT to AUX
    // gives 2), and a missing directory before the device name in it (NODIR\NUL gives 3).
    struct Case {
        const char* from;
        const char* to;
        int error;
    } cases[] = {
        {"FILE.TXT", "D:\\FILE.TXT", 17},
        {"FILE.TXT", "TARGET.TXT", 5},
        {"FILE.TXT", "target.txt", 5},
        {"FILE.TXT", "FILE.TXT", 5},
        {"NOFILE.TXT", "NEW.TXT", 2},
        {"NODIR\\X.TXT", "NEW.TXT", 3},
        {"FILE.TXT", "NODIR\\X.TXT", 3},
        {"FILE.TXT", "A|B.TXT", 3},
        {"FILE.TXT", "*.BAK", 3},
        {"\\", "ROOT", 5},
        {"FULL", "EMPTY\\FULL", 5},
        {"Q:FILE.TXT", "X", 15},
        {"FILE.TXT", "LOCKED.TXT", 5},
        {"FILE.TXT", "NUL", 5},
        {"FILE.TXT", "FULL\\lpt1.doc", 5},
        {"FILE.TXT", "con:", 5},
        {"NUL", "NEW.TXT", 5},
        {"FILE.TXT", "NODIR\\NUL", 3},
        {"NODIR\\PRN", "NEW.TXT", 3},
        {"NOFILE.TXT", "AUX", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(rename(c.from, c.to), c.error) << c.from << " " << c.to;
    EXPECT_EQ(support::readHostFile(dir / "Target.TXT"), "t");
    EXPECT_EQ(support::readHostFile(dir / "file.txt"), "f");
    EXPECT_EQ(support::readHostFile(dir / "locked.txt"), "l");
    for (const char* device : {"NUL", "nul", "con", "full/lpt1.doc", "NEW.TXT"})
        EXPECT_FALSE(fs::exists(dir / device)) << device;
}

TEST_F(DirectoryOps, RenameKeepsTheTypedCaseAndMovesFiles) {
    EXPECT_EQ(rename("file.txt", "Renamed.Txt"), 0);
    EXPECT_EQ(support::readHostFile(dir / "Renamed.Txt"), "f");
    // The upper-case name must find Renamed.Txt from the step before. A file may move to another
    // directory of its drive; a directory may not.
    EXPECT_EQ(rename("RENAMED.TXT", "FULL\\Moved.txt"), 0);
    EXPECT_EQ(support::readHostFile(dir / "full" / "Moved.txt"), "f");
    EXPECT_EQ(rename("EMPTY", "Vacant"), 0);  // a directory, where it is
    EXPECT_TRUE(fs::is_directory(dir / "Vacant"));
    EXPECT_EQ(rename("LOCKED.TXT", "OPEN.TXT"), 0);  // DOS renames read-only files
}

TEST_F(DirectoryOps, RenameLeavesCurrentDirectoriesAlone) {
    ASSERT_EQ(chdir("CURRENT"), 0);
    // Renaming a current directory gives 5, where removing it gives 16.
    EXPECT_EQ(rename("\\CURRENT", "\\MOVED"), 5);
    EXPECT_EQ(cwd(), "CURRENT");
}

}  // namespace
