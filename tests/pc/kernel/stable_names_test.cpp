// DOS names that never move: once a search or a lookup has given a host
// entry its name, that name stands for that host entry for the whole run,
// whatever appears, vanishes or is renamed on the host between the search
// and the call that uses the name.

#include <gtest/gtest.h>

#include "dos_calls.h"
#include "pc/kernel/files/files.h"

namespace {

using namespace kerneltest;
using pc::kernel::files::OpenMode;
using Names = std::vector<std::string>;

class StableNames : public DosTest {
  protected:
    pc::DosResult create(const std::string& path, const std::string& bytes) {
        int handle = -1;
        if (pc::DosResult e = pc::kernel::files::openFile(path, OpenMode::Create, handle)) return e;
        pc::kernel::files::writeFile(handle, bytes);
        return pc::kernel::files::closeFile(handle);
    }
};

TEST_F(StableNames, ANewNameThatSortsFirstTakesNoAliasOver) {
    makeFile("Long File A.txt", "A");
    ASSERT_EQ(names("*.*"), Names{"LONGFI~1.TXT"});
    makeFile("Long File 0.txt", "0");
    EXPECT_EQ(readThroughDos("LONGFI~1.TXT"), "A");
    EXPECT_EQ(del("LONGFI~1.TXT"), 0);
    EXPECT_FALSE(fs::exists(dir / "Long File A.txt"));
    EXPECT_TRUE(fs::exists(dir / "Long File 0.txt"));
    // The new entry has a number of its own, and ~1 is given to no one else.
    EXPECT_EQ(names("*.*"), Names{"LONGFI~2.TXT"});
    EXPECT_EQ(readThroughDos("LONGFI~1.TXT"), "!2");
    EXPECT_EQ(readThroughDos("LONGFI~2.TXT"), "0");
}

TEST_F(StableNames, ANameWhoseEntryIsGoneFindsNothing) {
    makeFile("Long File A.txt", "A");
    makeDir("Long Folder A");
    ASSERT_EQ(names("*.*"), (Names{"LONGFI~1.TXT", "LONGFO~1"}));
    fs::remove(dir / "Long File A.txt");
    fs::remove(dir / "Long Folder A");
    makeFile("Long File B.txt", "B");
    makeDir("Long Folder B");
    EXPECT_EQ(del("LONGFI~1.TXT"), 2);
    EXPECT_EQ(rename("LONGFI~1.TXT", "X.TXT"), 2);
    EXPECT_EQ(readThroughDos("LONGFI~1.TXT"), "!2");
    EXPECT_EQ(findFirst("LONGFI~1.TXT"), 18);
    EXPECT_EQ(chdir("LONGFO~1"), 3);
    EXPECT_EQ(rmdir("LONGFO~1"), 3);
    EXPECT_EQ(cwd(), "");
    EXPECT_EQ(support::readHostFile(dir / "Long File B.txt"), "B");
    EXPECT_TRUE(fs::exists(dir / "Long Folder B"));
    EXPECT_FALSE(fs::exists(dir / "X.TXT"));
    EXPECT_EQ(names("*.*"), (Names{"LONGFI~2.TXT", "LONGFO~2"}));
}

TEST_F(StableNames, AHostRenameGivesTheNewNameANewAliasAndTheOldOneBack) {
    makeFile("Long File A.txt", "A");
    ASSERT_EQ(names("*.*"), Names{"LONGFI~1.TXT"});
    fs::rename(dir / "Long File A.txt", dir / "Long File C.txt");
    EXPECT_EQ(del("LONGFI~1.TXT"), 2);
    EXPECT_EQ(names("*.*"), Names{"LONGFI~2.TXT"});
    fs::rename(dir / "Long File C.txt", dir / "Long File A.txt");
    EXPECT_EQ(names("*.*"), Names{"LONGFI~1.TXT"});
    EXPECT_EQ(readThroughDos("LONGFI~1.TXT"), "A");
}

TEST_F(StableNames, CallsByAliasActOnTheEntryTheSearchShowed) {
    makeFile("Long File A.txt", "A");
    makeDir("Long Folder A");
    makeFile("Long Folder A/inside.txt", "in");
    ASSERT_EQ(names("*.*"), (Names{"LONGFI~1.TXT", "LONGFO~1"}));
    // Names sorting first appear between the search and the calls.
    makeFile("Long File 0.txt", "0");
    makeDir("Long Folder 0");
    EXPECT_EQ(rename("LONGFI~1.TXT", "KEPT.TXT"), 0);
    EXPECT_EQ(support::readHostFile(dir / "KEPT.TXT"), "A");
    EXPECT_EQ(support::readHostFile(dir / "Long File 0.txt"), "0");
    EXPECT_EQ(chdir("LONGFO~1"), 0);
    EXPECT_EQ(cwd(), "LONGFO~1");
    EXPECT_EQ(readThroughDos("INSIDE.TXT"), "in");
    EXPECT_EQ(chdir("\\"), 0);
    EXPECT_EQ(rename("LONGFO~1", "RENAMED"), 0);
    EXPECT_TRUE(fs::exists(dir / "RENAMED" / "inside.txt"));
    EXPECT_TRUE(fs::exists(dir / "Long Folder 0"));
}

TEST_F(StableNames, OfNamesDifferingInCaseTheFirstSeenKeepsItsOwn) {
    makeFile("readme.txt", "lower");
    ASSERT_EQ(names("*.*"), Names{"README.TXT"});
    makeFile("README.TXT", "upper");
    EXPECT_EQ(names("*.*"), (Names{"README.TXT", "README~1.TXT"}));
    EXPECT_EQ(readThroughDos("README.TXT"), "lower");
    EXPECT_EQ(readThroughDos("README~1.TXT"), "upper");
    // The own name stays with its host name when that goes, too.
    fs::remove(dir / "readme.txt");
    EXPECT_EQ(del("README.TXT"), 2);
    EXPECT_EQ(support::readHostFile(dir / "README.TXT"), "upper");
    EXPECT_EQ(names("*.*"), Names{"README~1.TXT"});
}

TEST_F(StableNames, AnAliasHandedOutIsNoRealNamesToTake) {
    makeFile("Long File A.txt", "A");
    ASSERT_EQ(names("*.*"), Names{"LONGFI~1.TXT"});
    // A host name spelt like the alias: it gets an alias of its own.
    makeFile("longfi~1.txt", "look-alike");
    EXPECT_EQ(names("*.*"), (Names{"LONGFI~1.TXT", "LONGFI~2.TXT"}));
    EXPECT_EQ(readThroughDos("LONGFI~1.TXT"), "A");
    EXPECT_EQ(readThroughDos("LONGFI~2.TXT"), "look-alike");
}

TEST_F(StableNames, OldNamesHoldWhileManyNewOnesArrive) {
    auto hostName = [](const char* prefix, int i) {
        return std::string(prefix) + " document " + std::to_string(i) + ".text";
    };
    for (int i = 0; i < 15; ++i) makeFile(hostName("Report", i), hostName("Report", i));
    Names first = names("*.*");
    ASSERT_EQ(first.size(), 15u);
    // Names alike in their first characters, sorting before the others.
    for (int i = 0; i < 15; ++i) makeFile(hostName("Rep", i), hostName("Rep", i));
    Names second = names("*.*");
    ASSERT_EQ(second.size(), 30u);
    EXPECT_EQ(Names(second.begin(), second.begin() + 15), first);
    for (const auto& name : first) EXPECT_EQ(readThroughDos(name).substr(0, 6), "Report") << name;
    for (size_t i = 15; i < second.size(); ++i)
        EXPECT_EQ(readThroughDos(second[i]).substr(0, 4), "Rep ") << second[i];
}

TEST_F(StableNames, ANameOnlyLookedUpIsKeptToo) {
    makeFile("Long File A.txt", "A");
    // No search: the lookup itself gives the names.
    EXPECT_EQ(readThroughDos("LONGFI~1.TXT"), "A");
    makeFile("Long File 0.txt", "0");
    EXPECT_EQ(readThroughDos("LONGFI~1.TXT"), "A");
    EXPECT_EQ(readThroughDos("LONGFI~2.TXT"), "0");
    // A lookup of a new name in a directory read whole before finds it.
    makeFile("fresh.txt", "f");
    EXPECT_EQ(readThroughDos("FRESH.TXT"), "f");
    EXPECT_EQ(names("*.*"), (Names{"LONGFI~1.TXT", "LONGFI~2.TXT", "FRESH.TXT"}));
}

TEST_F(StableNames, ADosCallMakingAGoneNameAgainUsesItsHostName) {
    makeFile("Long File A.txt", "A");
    makeFile("Mixed.Txt", "m");
    ASSERT_EQ(names("*.*"), (Names{"LONGFI~1.TXT", "MIXED.TXT"}));
    fs::remove(dir / "Long File A.txt");
    fs::remove(dir / "Mixed.Txt");
    EXPECT_EQ(create("LONGFI~1.TXT", "again"), pc::done);
    EXPECT_EQ(create("mixed.txt", "again"), pc::done);
    EXPECT_EQ(support::readHostFile(dir / "Long File A.txt"), "again");
    EXPECT_EQ(support::readHostFile(dir / "Mixed.Txt"), "again");
    EXPECT_EQ(names("*.*"), (Names{"LONGFI~1.TXT", "MIXED.TXT"}));
    // A name never given takes the case it was typed in.
    EXPECT_EQ(create("Brand.New", "n"), pc::done);
    EXPECT_TRUE(fs::exists(dir / "Brand.New"));
    EXPECT_EQ(readThroughDos("BRAND.NEW"), "n");
}

TEST_F(StableNames, NamesBelongToTheDirectoryNotItsPath) {
    makeFile("Data/Long File A.txt", "A");
    ASSERT_EQ(names("DATA\\*.*"), (Names{".", "..", "LONGFI~1.TXT"}));
    makeFile("Data/Long File 0.txt", "0");
    fs::rename(dir / "Data", dir / "Info");
    EXPECT_EQ(readThroughDos("INFO\\LONGFI~1.TXT"), "A");
    // Another drive letter for the same directory shares its names.
    options.drives['E'] = dir;
    reboot();
    // A new run names the directory afresh, in the order of the host names.
    EXPECT_EQ(readThroughDos("INFO\\LONGFI~1.TXT"), "0");
    makeFile("Info/Long File 00.txt", "00");
    EXPECT_EQ(readThroughDos("E:\\INFO\\LONGFI~1.TXT"), "0");
    EXPECT_EQ(readThroughDos("E:\\INFO\\LONGFI~3.TXT"), "00");
    EXPECT_EQ(readThroughDos("C:\\INFO\\LONGFI~3.TXT"), "00");
}

}  // namespace
