// The menu writes MENU.CNF and NEXT.BAT and nothing else: files of the user
// beside them, whatever their names, stay as they are, and NEXT.BAT keeps
// its mode and a link to it as MENU.CNF does.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/menu_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace support;
namespace keys = pc::keys;

class FilesOfTheUser : public apptest::MenuMachine {};

TEST_F(FilesOfTheUser, NamesLikeTheOldScratchFilesAreLeftAlone) {
    prepareFunction(10, {"ECHO OFF"});
    // The user's own files, and links another user of a shared directory
    // planted to make a save write elsewhere.
    const fs::path victim = dir / "other" / "precious.txt";
    fs::create_directories(victim.parent_path());
    writeHostFile(victim, "the other file");
    writeHostFile(dir / "MENU.$$$", "the user's MENU.$$$");
    fs::create_symlink(victim, dir / "NEXT.$$$");
    fs::create_symlink(victim, dir / ".torva-000000000000");

    // A save from the configuration screen, then a function written out.
    host.key(keys::ctrlHome).key(keys::character('I')).key(keys::ctrlEnd).key(keys::f(10));
    EXPECT_TRUE(runMenu());
    EXPECT_EQ(readHostFile(dir / "MENU.CNF").substr(3, 1), "Y");
    EXPECT_EQ(nextBat(), "ECHO OFF\r\n\x1a");
    EXPECT_EQ(readHostFile(victim), "the other file");
    EXPECT_EQ(readHostFile(dir / "MENU.$$$"), "the user's MENU.$$$");
    EXPECT_TRUE(fs::is_symlink(dir / "NEXT.$$$"));
    EXPECT_TRUE(fs::is_symlink(dir / ".torva-000000000000"));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 6) << "a file left behind";
}

TEST_F(FilesOfTheUser, NextBatKeepsItsModeAndItsLink) {
    prepareFunction(2, {"ECHO NEW"});
    fs::create_directory(dir / "batches");
    writeHostFile(dir / "batches" / "next.bat", "OLD\r\n\x1a");
    ::chmod((dir / "batches" / "next.bat").c_str(), 0700);
    fs::create_symlink("batches/next.bat", dir / "NEXT.BAT");
    host.key(keys::f(2));
    EXPECT_TRUE(runMenu());
    EXPECT_TRUE(fs::is_symlink(dir / "NEXT.BAT"));
    EXPECT_EQ(readHostFile(dir / "batches" / "next.bat"), "ECHO NEW\r\n\x1a");
    struct stat info {};
    ASSERT_EQ(::stat((dir / "batches" / "next.bat").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

TEST_F(FilesOfTheUser, AClearedFunctionDoesNothing) {
    // F7 on the detail screen leaves ten blanks in line 1 until the next start.
    prepareFunction(3, {"ECHO WOULD RUN", "ECHO LINE 2"});
    host.key(keys::ctrlHome)
        .key(keys::f(3))
        .key(keys::f(7))
        .key(keys::f(10))
        .key(keys::ctrlEnd)
        .noKey()
        .then([] { EXPECT_EQ(support::screenText(8, 4, 17), "\xBA F3            \xBA"); })
        .key(keys::f(3))
        .noKey()
        .then([] { EXPECT_EQ(support::screenText(8, 4, 17), "\xBA F3            \xBA"); });
    EXPECT_FALSE(runMenu()) << "the cleared function ended the menu";
    EXPECT_FALSE(nextBatExists());
}

}  // namespace
