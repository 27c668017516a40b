// Drives and paths: current directory per drive, case-insensitive
// resolution, ".." kept inside the drive, and any bad path text refused
// with a DOS error code.

#include "pc/kernel/names/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "dos_calls.h"
#include "pc/kernel/files/files.h"
#include "support/path_targets.h"

namespace {

using namespace kerneltest;

class Paths : public DosTest {
  protected:
    void SetUp() override {
        DosTest::SetUp();
        makeDir("Projects/Alpha");
        makeFile("Projects/notes.txt", "n");
        other = dir / "other-drive";
        fs::create_directories(other / "Deep");
        options.drives['D'] = other;
        reboot();
    }
    fs::path other;
};

TEST_F(Paths, EachDriveKeepsItsOwnCurrentDirectory) {
    EXPECT_EQ(currentDrive(), 2);
    EXPECT_EQ(chdir("projects\\alpha"), 0);
    EXPECT_EQ(chdir("D:\\deep"), 0);  // changes D:'s directory, not the default drive
    EXPECT_EQ(currentDrive(), 2);
    EXPECT_EQ(cwd(0), "PROJECTS\\ALPHA");
    EXPECT_EQ(cwd(3), "PROJECTS\\ALPHA");
    EXPECT_EQ(cwd(4), "DEEP");
    // A relative path on D: starts from D:'s own current directory.
    EXPECT_EQ(chdir("D:.."), 0);
    EXPECT_EQ(cwd(4), "");
    selectDrive(3);
    EXPECT_EQ(currentDrive(), 3);
    EXPECT_EQ(cwd(0), "");
}

TEST_F(Paths, TheHostWorkingDirectoryFollowsTheDefaultDrive) {
    EXPECT_EQ(chdir("PROJECTS"), 0);
    EXPECT_EQ(fs::current_path(), fs::canonical(dir / "Projects"));
    EXPECT_EQ(chdir("D:\\DEEP"), 0);
    EXPECT_EQ(fs::current_path(), fs::canonical(dir / "Projects"));
    selectDrive(3);
    EXPECT_EQ(fs::current_path(), fs::canonical(other / "Deep"));
}

TEST_F(Paths, DotDotStopsAtTheRoot) {
    EXPECT_EQ(chdir("projects\\alpha"), 0);
    EXPECT_EQ(chdir("..\\..\\..\\..\\.."), 0);
    EXPECT_EQ(cwd(), "");
    fs::path hostPath;
    ASSERT_TRUE(pc::kernel::files::hostPathOf("..\\..\\..\\..\\projects\\passwd", hostPath));
    EXPECT_EQ(hostPath, fs::canonical(dir) / "Projects" / "passwd");
}

TEST_F(Paths, StartUpDirectoryComesFromTheWorkingDirectory) {
    options.workingDirectory = dir / "Projects" / "Alpha";
    reboot();
    EXPECT_EQ(currentDrive(), 2);
    EXPECT_EQ(cwd(), "PROJECTS\\ALPHA");
    options.workingDirectory = other / "Deep";
    reboot();
    // C:'s root holds D:'s directory too; the first drive that holds it wins.
    EXPECT_EQ(currentDrive(), 2);
    EXPECT_EQ(cwd(), "OTHE~75N\\DEEP");
    options.drives.erase('C');
    reboot();
    EXPECT_EQ(currentDrive(), 3);
    EXPECT_EQ(cwd(), "DEEP");
}

TEST_F(Paths, DrivesComeFromTheEnvironmentWhenNotGiven) {
    // C: unmapped, whatever $HOME is: it may hold the temporary directories.
    ::setenv("TORVA_DRIVE_C", "", 1);
    ::setenv("TORVA_DRIVE_E", other.c_str(), 1);
    ::setenv("TORVA_DRIVE_D", "", 1);
    options.drives.clear();
    options.workingDirectory = other;
    reboot();
    EXPECT_EQ(currentDrive(), 4);  // E:
    EXPECT_EQ(cwd(4), "!15");      // D: set empty: not mapped
    ::unsetenv("TORVA_DRIVE_C");
    ::unsetenv("TORVA_DRIVE_E");
    ::unsetenv("TORVA_DRIVE_D");
}

TEST_F(Paths, DirectoryPathsEndAtSixtyFourCharacters) {
    // "\" and six names of eight: 54 characters; one more name of 9 makes 64, of 10 makes 65.
    fs::path deep = dir;
    std::string dos;
    for (int i = 0; i < 6; ++i) {
        deep /= "ABCDEFG" + std::to_string(i);
        dos += "\\ABCDEFG" + std::to_string(i);
    }
    fs::create_directories(deep / "ABCDEF.IJ");
    fs::create_directories(deep / "ABCDEFG.IJ");
    makeFile(deep.lexically_relative(dir) / "ABCDEF.IJ" / "FILE.TXT", "x");
    EXPECT_EQ(chdir(dos + "\\ABCDEF.IJ"), 0);
    EXPECT_EQ(cwd().size(), 63u);   // without the leading backslash
    EXPECT_EQ(del("FILE.TXT"), 0);  // a file below a directory of 64 characters is fine
    EXPECT_EQ(chdir(dos + "\\ABCDEFG.IJ"), 3);
    EXPECT_EQ(findFirst(dos + "\\ABCDEFG.IJ\\*.*"), 3);
}

// Targets at DOS's limits are taken whole or refused with 3, never cut to
// a shorter path that exists.
TEST_F(Paths, TargetsAtTheLimitsAreTakenWholeOrRefused) {
    support::makeTargetDirectories(dir, false);
    for (size_t length : support::targetLengths) {
        const support::PathTarget target = support::pathTarget(length);
        SCOPED_TRACE(target.typed);
        ASSERT_EQ(target.typed.size(), length);
        makeFile("S.TXT", "s");
        const bool reachable = target.reachableAsFile();
        EXPECT_EQ(rename("S.TXT", target.typed), reachable ? 0 : 3);
        EXPECT_EQ(fs::exists(dir / "S.TXT"), !reachable);
        if (reachable) {
            EXPECT_EQ(del(target.typed), 0);
        }
    }
    EXPECT_EQ(rename("S.TXT", "C:" + support::pathTarget(71).typed), 0);  // the whole 73
}

TEST_F(Paths, ChangeDirectoryTakesATargetWholeOrRefusesIt) {
    support::makeTargetDirectories(dir, true);
    for (size_t length : support::targetLengths) {
        const support::PathTarget target = support::pathTarget(length);
        SCOPED_TRACE(target.typed);
        ASSERT_EQ(chdir("\\"), 0);
        const bool reachable = target.reachableAsDirectory();
        EXPECT_EQ(chdir(target.typed), reachable ? 0 : 3);
        EXPECT_EQ(cwd(), reachable ? target.typed.substr(1) : "");
    }
}

TEST_F(Paths, BadPathTextGivesAnErrorCodeAndStaysInside) {
    const std::string cases[] = {"",
                                 std::string(300, 'A'),
                                 "PROJ\x01",
                                 "C:\\PROJECTS\\\x1b[2J",
                                 "*\\ALPHA",
                                 "PROJ?CTS\\ALPHA",
                                 "[:\\X",
                                 "@:\\X",
                                 "Q:\\X",
                                 "1:",
                                 "C:\\\\PROJECTS",
                                 "C:\\PROJECTS\\NOTES.TXT\\X",
                                 "..\\..\\..",
                                 "C:\\..\\..\\PROJECTS\\..\\..",
                                 "A.B.C\\X",
                                 "/etc/passwd",
                                 "C:\\PROJECTS/ALPHA/../../..",
                                 "\xff\xfe\\x",
                                 "CON"};
    for (const auto& text : cases) {
        // Every call returns: either a DOS error code or, for the ones that
        // name a place inside the drive, success.
        int change = chdir(text);
        EXPECT_TRUE(change == 0 || change == 2 || change == 3 || change == 15)
            << text << " " << change;
        int remove = rmdir(text);
        EXPECT_NE(remove, 0) << text;
        int erase = del(text);
        EXPECT_NE(erase, 0) << text;
        int find = findFirst(text);
        EXPECT_TRUE(find == 0 || find == 2 || find == 3 || find == 15 || find == 18)
            << text << " " << find;
        fs::path hostPath;
        if (pc::kernel::files::hostPathOf(text, hostPath)) {
            auto relative = hostPath.lexically_normal().lexically_relative(fs::canonical(dir));
            EXPECT_TRUE(!relative.empty() && *relative.begin() != "..")
                << text << " -> " << hostPath;
        }
        EXPECT_TRUE(fs::exists(dir / "Projects" / "notes.txt"));
    }
    EXPECT_EQ(chdir("\\"), 0);
    EXPECT_EQ(chdir(std::string(70, 'A')), 3);
    EXPECT_EQ(chdir("Q:\\"), 15);
    EXPECT_EQ(chdir("C:\\PROJECTS\\NOTES.TXT"), 3);
    EXPECT_EQ(chdir("C:\\PROJECTS\\NOTES.TXT\\X"), 3);
    EXPECT_EQ(chdir("C:\\PROJECTS\\NOWHERE"), 3);
}

}  // namespace
