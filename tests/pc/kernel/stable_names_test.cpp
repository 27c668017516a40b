// DOS names that never move: once a search or a lookup has given a host
// entry its name, that name stands for that host entry for the whole run,
// whatever appears, vanishes or is renamed on the host between the search
// and the call that uses the name; and in the next run an alias is the
// same unless a name of the same alias came or went.

#include <gtest/gtest.h>

#include "dos_calls.h"
#include "pc/kernel/files/files.h"

namespace {

using namespace kerneltest;
using pc::kernel::files::OpenMode;
using Names = std::vector<std::string>;

// Host names whose own aliases are the same, so that one of each pair
// takes a variant: the later in byte order when both are met together.
const std::string earlyFile = "Long File 205.txt", lateFile = "Long File 266.txt";
const std::string fileAlias = "LONG~QU7.TXT";     // the own alias of both
const std::string earlyVariant = "LONG~MES.TXT";  // the first variant of each
const std::string lateVariant = "LONG~BQ8.TXT";
const std::string earlyFolder = "Long Folder 1", lateFolder = "Long Folder 68";
const std::string folderAlias = "LONG~3RB";
const std::string earlyFolderVariant = "LONG~V92";
const std::string lateFolderVariant = "LONG~4JC";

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
    makeFile(lateFile, "late");
    ASSERT_EQ(names("*.*"), Names{fileAlias});
    makeFile(earlyFile, "early");
    EXPECT_EQ(readThroughDos(fileAlias), "late");
    EXPECT_EQ(del(fileAlias), 0);
    EXPECT_FALSE(fs::exists(dir / lateFile));
    EXPECT_TRUE(fs::exists(dir / earlyFile));
    // The new entry has a variant of its own, and the alias is given to no one else.
    EXPECT_EQ(names("*.*"), Names{earlyVariant});
    EXPECT_EQ(readThroughDos(fileAlias), "!2");
    EXPECT_EQ(readThroughDos(earlyVariant), "early");
}

TEST_F(StableNames, ANameWhoseEntryIsGoneFindsNothing) {
    makeFile(lateFile, "late");
    makeDir(lateFolder);
    ASSERT_EQ(names("*.*"), (Names{fileAlias, folderAlias}));
    fs::remove(dir / lateFile);
    fs::remove(dir / lateFolder);
    makeFile(earlyFile, "early");
    makeDir(earlyFolder);
    EXPECT_EQ(del(fileAlias), 2);
    EXPECT_EQ(rename(fileAlias, "X.TXT"), 2);
    EXPECT_EQ(readThroughDos(fileAlias), "!2");
    EXPECT_EQ(findFirst(fileAlias), 18);
    EXPECT_EQ(chdir(folderAlias), 3);
    EXPECT_EQ(rmdir(folderAlias), 3);
    EXPECT_EQ(cwd(), "");
    EXPECT_EQ(support::readHostFile(dir / earlyFile), "early");
    EXPECT_TRUE(fs::exists(dir / earlyFolder));
    EXPECT_FALSE(fs::exists(dir / "X.TXT"));
    EXPECT_EQ(names("*.*"), (Names{earlyVariant, earlyFolderVariant}));
}

TEST_F(StableNames, AHostRenameGivesTheNewNameANewAliasAndTheOldOneBack) {
    makeFile(lateFile, "late");
    ASSERT_EQ(names("*.*"), Names{fileAlias});
    fs::rename(dir / lateFile, dir / earlyFile);
    EXPECT_EQ(del(fileAlias), 2);
    EXPECT_EQ(names("*.*"), Names{earlyVariant});
    fs::rename(dir / earlyFile, dir / lateFile);
    EXPECT_EQ(names("*.*"), Names{fileAlias});
    EXPECT_EQ(readThroughDos(fileAlias), "late");
}

TEST_F(StableNames, CallsByAliasActOnTheEntryTheSearchShowed) {
    makeFile(lateFile, "late");
    makeDir(lateFolder);
    makeFile(lateFolder + "/inside.txt", "in");
    ASSERT_EQ(names("*.*"), (Names{fileAlias, folderAlias}));
    // Names of the same aliases, sorting first, appear between the search and the calls.
    makeFile(earlyFile, "early");
    makeDir(earlyFolder);
    EXPECT_EQ(rename(fileAlias, "KEPT.TXT"), 0);
    EXPECT_EQ(support::readHostFile(dir / "KEPT.TXT"), "late");
    EXPECT_EQ(support::readHostFile(dir / earlyFile), "early");
    EXPECT_EQ(chdir(folderAlias), 0);
    EXPECT_EQ(cwd(), folderAlias);
    EXPECT_EQ(readThroughDos("INSIDE.TXT"), "in");
    EXPECT_EQ(chdir("\\"), 0);
    EXPECT_EQ(rename(folderAlias, "RENAMED"), 0);
    EXPECT_TRUE(fs::exists(dir / "RENAMED" / "inside.txt"));
    EXPECT_TRUE(fs::exists(dir / earlyFolder));
}

TEST_F(StableNames, OfNamesDifferingInCaseTheFirstSeenKeepsItsOwn) {
    makeFile("readme.txt", "lower");
    ASSERT_EQ(names("*.*"), Names{"README.TXT"});
    makeFile("README.TXT", "upper");
    EXPECT_EQ(names("*.*"), (Names{"README.TXT", "READ~DK7.TXT"}));
    EXPECT_EQ(readThroughDos("README.TXT"), "lower");
    EXPECT_EQ(readThroughDos("READ~DK7.TXT"), "upper");
    // The own name stays with its host name when that goes, too.
    fs::remove(dir / "readme.txt");
    EXPECT_EQ(del("README.TXT"), 2);
    EXPECT_EQ(support::readHostFile(dir / "README.TXT"), "upper");
    EXPECT_EQ(names("*.*"), Names{"READ~DK7.TXT"});
}

TEST_F(StableNames, AnAliasHandedOutIsNoRealNamesToTake) {
    makeFile("Long File A.txt", "A");
    ASSERT_EQ(names("*.*"), Names{"LONG~0WT.TXT"});
    // A host name spelt like the alias: it gets an alias of its own.
    makeFile("long~0wt.txt", "look-alike");
    EXPECT_EQ(names("*.*"), (Names{"LONG~0WT.TXT", "LONG~QTT.TXT"}));
    EXPECT_EQ(readThroughDos("LONG~0WT.TXT"), "A");
    EXPECT_EQ(readThroughDos("LONG~QTT.TXT"), "look-alike");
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
    makeFile(lateFile, "late");
    // No search: the lookup itself gives the names.
    EXPECT_EQ(readThroughDos(fileAlias), "late");
    makeFile(earlyFile, "early");
    EXPECT_EQ(readThroughDos(fileAlias), "late");
    EXPECT_EQ(readThroughDos(earlyVariant), "early");
    // A lookup of a new name in a directory read whole before finds it.
    makeFile("fresh.txt", "f");
    EXPECT_EQ(readThroughDos("FRESH.TXT"), "f");
    EXPECT_EQ(names("*.*"), (Names{fileAlias, earlyVariant, "FRESH.TXT"}));
}

TEST_F(StableNames, ADosCallMakingAGoneNameAgainUsesItsHostName) {
    makeFile("Long File A.txt", "A");
    makeFile("Mixed.Txt", "m");
    ASSERT_EQ(names("*.*"), (Names{"LONG~0WT.TXT", "MIXED.TXT"}));
    fs::remove(dir / "Long File A.txt");
    fs::remove(dir / "Mixed.Txt");
    EXPECT_EQ(create("LONG~0WT.TXT", "again"), pc::done);
    EXPECT_EQ(create("mixed.txt", "again"), pc::done);
    EXPECT_EQ(support::readHostFile(dir / "Long File A.txt"), "again");
    EXPECT_EQ(support::readHostFile(dir / "Mixed.Txt"), "again");
    EXPECT_EQ(names("*.*"), (Names{"LONG~0WT.TXT", "MIXED.TXT"}));
    // A name never given takes the case it was typed in.
    EXPECT_EQ(create("Brand.New", "n"), pc::done);
    EXPECT_TRUE(fs::exists(dir / "Brand.New"));
    EXPECT_EQ(readThroughDos("BRAND.NEW"), "n");
}

TEST_F(StableNames, NamesBelongToTheDirectoryNotItsPath) {
    makeFile("Data/" + lateFile, "late");
    ASSERT_EQ(names("DATA\\*.*"), (Names{".", "..", fileAlias}));
    makeFile("Data/" + earlyFile, "early");
    fs::rename(dir / "Data", dir / "Info");
    EXPECT_EQ(readThroughDos("INFO\\" + fileAlias), "late");
    EXPECT_EQ(readThroughDos("INFO\\" + earlyVariant), "early");
    // Another drive letter for the same directory shares its names.
    options.drives['E'] = dir;
    reboot();
    // A new run names the directory afresh: of the two, the first in byte order keeps the alias.
    EXPECT_EQ(readThroughDos("E:\\INFO\\" + fileAlias), "early");
    EXPECT_EQ(readThroughDos("C:\\INFO\\" + fileAlias), "early");
    EXPECT_EQ(readThroughDos("C:\\INFO\\" + lateVariant), "late");
    makeFile("Info/Long File A.txt", "A");
    EXPECT_EQ(readThroughDos("E:\\INFO\\LONG~0WT.TXT"), "A");
    EXPECT_EQ(readThroughDos("C:\\INFO\\LONG~0WT.TXT"), "A");
}

// A new run gives every name its own alias again, and of names met together
// whose aliases are the same, the first in byte order keeps it: the names a
// menu line, a batch line or a note keeps stay right when others come and go.
TEST_F(StableNames, ANewRunGivesTheSameAliases) {
    std::vector<std::string> reports;
    for (int day = 1; day <= 30; ++day) {
        reports.push_back("Report 2026-01-" + std::string(day < 10 ? "0" : "") +
                          std::to_string(day) + ".txt");
        makeFile(reports.back(), reports.back());
    }
    makeFile(lateFile, "late");
    makeFile(lateFolder + "/inside.txt", "in");
    // Listed in the order of the host names: the file, the folder, the reports.
    const Names first = names("*.*");
    ASSERT_EQ(first.size(), 32u);
    ASSERT_EQ(first[0], fileAlias);
    ASSERT_EQ(first[1], folderAlias);
    EXPECT_EQ(first[4], "REPO~15A.TXT");  // "Report 2026-01-03.txt"
    // Another run, after a report went away and the names of the same
    // aliases as the file and the folder came.
    fs::remove(dir / reports[1]);
    makeFile(earlyFile, "early");
    makeDir(earlyFolder);
    reboot();
    for (size_t i = 0; i < reports.size(); ++i)
        EXPECT_EQ(readThroughDos(first[i + 2]), i == 1 ? "!2" : reports[i]) << first[i + 2];
    // Met together, the earlier name keeps the alias; the later takes its variant.
    EXPECT_EQ(readThroughDos(fileAlias), "early");
    EXPECT_EQ(readThroughDos(lateVariant), "late");
    EXPECT_EQ(chdir(lateFolderVariant), 0);
    EXPECT_EQ(readThroughDos("INSIDE.TXT"), "in");
    EXPECT_EQ(chdir("\\" + folderAlias), 0);
    EXPECT_EQ(cwd(), folderAlias);
    EXPECT_TRUE(fs::is_empty(dir / earlyFolder));
}

}  // namespace
