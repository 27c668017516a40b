// The directory and file scans as the disk manager shows them: what is
// listed, in which order, with which sizes and dates, up to which limits,
// and what a directory that vanishes or cannot be read gives.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>

#include "diskmgr/disk_manager_fixture.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"
#include "pc/kernel/host/fault_injection.h"

namespace {

using namespace dmtest;
using diskmgr::tables;
using diskmgr::view;
using support::screenText;

class Scan : public DiskManagerMachine {};

// Entries count from 1, so slot 0 is skipped. dirCount includes the blank root entry, which is why
// the expected lists begin with 11 blanks.
std::vector<std::string> dirNames() {
    return {tables().dirNames.begin() + 1, tables().dirNames.begin() + 1 + tables().dirCount};
}

// Goes through bareName because a table field is longer than its name; comparing raw fields would
// also compare the padding.
std::vector<std::string> fileNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= tables().fileCount; ++i) names.push_back(diskmgr::bareName(i));
    return names;
}

// The directories are made out of order, so the expected order must come from the scan. Entry n
// appears on row n + 4: the root on row 5, UTIL as the fourth entry on row 8, and row 9 stays
// blank.
TEST_F(Scan, RootSubdirectoriesFollowTheBlankRootEntryInNameOrder) {
    for (const char* name : {"UTIL", "DOS", "123"}) makeDir(name);
    makeDir("DOS/NESTED");  // only the first level is listed
    host.noKey();
    EXPECT_FALSE(runDiskManager());
    EXPECT_EQ(dirNames(), (std::vector<std::string>{"           ", "123", "DOS", "UTIL"}));
    EXPECT_EQ(dirLine(5), std::string(11, ' '));
    EXPECT_EQ(dirLine(6), "123        ");
    EXPECT_EQ(dirLine(8), "UTIL       ");
    EXPECT_EQ(dirLine(9), std::string(11, ' '));
    EXPECT_EQ(view.viewDirPath, "\\");
}

// The hidden file, the read-only file and the special files must be missing from both the list and
// the sum: 100 + 250 gives 350, while .hidden would add 1000 and LOCKED.TXT 2000.
TEST_F(Scan, OnlyOrdinaryFilesAreListedAndAddedUp) {
    makeFile("ONE.TXT", 100);
    makeFile("TWO.DAT", 250);
    makeFile(".hidden", 1000);
    fs::permissions(makeFile("LOCKED.TXT", 2000), fs::perms::owner_read);
    makeDir("FOLDER");
    // Neither regular files nor directories: system entries, skipped and never opened.
    ASSERT_EQ(::mkfifo((dir / "PIPE").c_str(), 0666), 0);
    // The link leads to a character device, so its target is no regular file either.
    fs::create_symlink("/dev/null", dir / "DEVICE");
    int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socketPath = (dir / "SOCKET").string();
    // Strictly less, so that one zero byte of the cleared address remains as the path's
    // terminator.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the socket's entry in the directory.
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    host.noKey();
    EXPECT_FALSE(runDiskManager());
    ::close(s);
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"ONE.TXT", "TWO.DAT"}));
    EXPECT_EQ(view.dirSpace, 350);
    EXPECT_EQ(screenText(8, 3, 22), "Dir Space:         350");
    EXPECT_EQ(screenText(10, 7, 9), "Files:  2");
    EXPECT_EQ(dirNames(), (std::vector<std::string>{"           ", "FOLDER"}));
}

// A file line is 14 columns of name, 11 of size, 3 blanks and 8 of date, 36 in all. The total is
// 1,016,847,216 bytes, ten digits, so the directory space changes to K: 993,014.86 rounded down.
TEST_F(Scan, SizesAreExactAndDatesAreTheFilesOwn) {
    makeFile("JUNE87.TXT", 70000, {1987, 6, 15});
    makeFile("NEWYEAR.TXT", 16777217, {2001, 1, 1});  // one past what single precision holds
    makeFile("OLDEST.TXT", 0, {1980, 1, 1});
    makeFile("XMAS.TXT", 999999999, {1986, 12, 25});
    host.noKey();
    EXPECT_FALSE(runDiskManager());
    ASSERT_EQ(tables().fileCount, 4);
    // Name order: JUNE87, NEWYEAR, OLDEST, XMAS.
    EXPECT_EQ(tables().fileSizes[1], 70000);
    EXPECT_EQ(tables().fileYears[1], 87);
    EXPECT_EQ(tables().fileMonths[1], 6);
    EXPECT_EQ(tables().fileDays[1], 15);
    EXPECT_EQ(tables().fileSizes[2], 16777217);
    EXPECT_EQ(tables().fileYears[2], 101);
    EXPECT_EQ(view.dirSpace, 70000 + 16777217 + 999999999.0);
    EXPECT_EQ(fileLine(5), "JUNE87.TXT         70,000    6/15/87");
    EXPECT_EQ(fileLine(6), "NEWYEAR.TXT    16,777,217    1/ 1/01");
    EXPECT_EQ(fileLine(7), "OLDEST.TXT              0    1/ 1/80");
    EXPECT_EQ(fileLine(8), "XMAS.TXT      999,999,999   12/25/86");
    EXPECT_EQ(fileLine(9), std::string(36, ' '));
    EXPECT_EQ(screenText(8, 3, 22), "Dir Space:    993,014K");
}

// The table holds the full byte counts, past the 32-bit limit, while the screen shows rounded
// units. HUGE.DAT is 4 TiB plus 12345 bytes: in K it would take ten digits, so it shows as
// 4,194,304M. The files are sparse, but the file system under the test directory must accept such
// lengths.
TEST_F(Scan, FilesOf4GiBAndMoreShowTheirTrueSize) {
    makeFile("EXACT4G.DAT", 4294967295LL);  // the last size DOS's field holds
    makeFile("FIVE.DAT", 5LL << 30);        // sparse, 5 GiB
    makeFile("HUGE.DAT", (1LL << 42) + 12345);
    host.noKey();
    EXPECT_FALSE(runDiskManager());
    ASSERT_EQ(tables().fileCount, 3);
    EXPECT_EQ(tables().fileSizes[1], 4294967295.0);
    EXPECT_EQ(tables().fileSizes[2], 5368709120.0);
    EXPECT_EQ(tables().fileSizes[3], 4398046523449.0);
    EXPECT_EQ(fileLine(5).substr(14, 11), " 4,194,303K");
    EXPECT_EQ(fileLine(6).substr(14, 11), " 5,242,880K");
    EXPECT_EQ(fileLine(7).substr(14, 11), " 4,194,304M");
}

// A dot has a lower code than the letters, so A.B comes before AB and AB.C before ABC. AB precedes
// AB.C as its prefix, and the underscore sorts after the capitals.
TEST_F(Scan, NamesSortByCodeAndAShorterNameFirst) {
    for (const char* name : {"ABC", "AB.C", "AB", "_X", "1", "A.B"}) makeFile(name);
    host.noKey();
    EXPECT_FALSE(runDiskManager());
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"1", "A.B", "AB", "AB.C", "ABC", "_X"}));
}

TEST_F(Scan, TheFirst500FilesAndTheFirst99DirectoriesAreKept) {
    std::vector<std::string> expected;
    double total = 0;
    for (int i = 1; i <= 510; ++i) {
        // Adding 1000 and dropping the first digit pads the number to three digits (7 gives
        // F007.DAT), so name order equals number order.
        std::string name = "F" + std::to_string(1000 + i).substr(1) + ".DAT";
        makeFile(name, i);
        if (i <= 500) {
            expected.push_back(name);
            total += i;
        }
    }
    for (int i = 1; i <= 105; ++i) makeDir("D" + std::to_string(1000 + i).substr(1));
    host.noKey();
    EXPECT_FALSE(runDiskManager());
    EXPECT_EQ(tables().fileCount, 500);
    EXPECT_EQ(fileNames(), expected);  // the host lists by name: those are the first found
    // Files 501 to 510 are left out of the sum too: the sizes 1 to 500 add up to 125,250.
    EXPECT_EQ(view.dirSpace, total);
    EXPECT_EQ(screenText(10, 7, 11), "Files:  500");
    // The blank root entry plus 99 subdirectories; D099 therefore sits in slot 100, and D100 to
    // D105 are dropped.
    EXPECT_EQ(tables().dirCount, 100);
    EXPECT_EQ(tables().dirNames[100], "D099");
}

TEST_F(Scan, HostNamesDosCannotTakeShowAsPrintableAliases) {
    // Control codes with a screen-clearing escape sequence, bytes that are not valid UTF-8,
    // multi-byte characters, and a name with blanks that is too long for DOS.
    for (const std::string& name :
         {std::string("ctl\x01\x1b[2Jx.txt"), std::string("bad\xff\xfe.txt"),
          std::string("\xe6\x97\xa5\xe6\x9c\xac.txt"), std::string("Long File Name.text"),
          std::string("caf\xc3\xa9")})
        makeFile(name);
    makeDir("dir\x07with bell");
    host.noKey();
    EXPECT_FALSE(runDiskManager());
    ASSERT_EQ(tables().fileCount, 5);
    // Checks columns 26 to 80 of the list rows, so a raw control code or high byte from a host
    // name would fail here.
    for (int row = 5; row <= 24; ++row)
        for (char c : screenText(row, 26, 55))
            EXPECT_TRUE(c >= ' ' && c <= '~') << "row " << row << ": " << screenText(row);
    for (const std::string& name : fileNames())
        EXPECT_NE(name.find('~'), std::string::npos) << name;
    // Slot 1 is the root entry, so the one subdirectory is in slot 2.
    EXPECT_NE(tables().dirNames[2].find('~'), std::string::npos) << tables().dirNames[2];
}

TEST_F(Scan, AVanishedDirectoryGivesAnEmptyList) {
    makeDir("GONE");
    makeFile("GONE/INSIDE.TXT", 5);
    makeFile("ROOT.TXT", 7);
    // The first F2 reads the root while GONE still exists. The directory is deleted only once the
    // cursor is on its entry, so the second F2 opens a name that is listed but no longer there.
    host.key(keys::f(2))  // the cursor starts on the root entry
        .key(keys::down)
        .then([&] { fs::remove_all(dir / "GONE"); })
        .key(keys::f(2))
        .noKey()
        .then([&] {
            EXPECT_EQ(screenText(7, 3, 15), "Directory: GONE");
            EXPECT_EQ(screenText(10, 7, 9), "Files:  0");
            EXPECT_EQ(fileLine(5), std::string(36, ' '));
            EXPECT_EQ(screenText(3, 21, 60), std::string(60, ' '));  // nothing to report
        });
    EXPECT_FALSE(runDiskManager());
    EXPECT_EQ(host.beeps(), 0);
}

TEST_F(Scan, AnUnreadableDirectoryIsReportedThenListedEmpty) {
    makeDir("SUB");
    makeFile("SUB/INSIDE.TXT", 5);
    // The injected failure strikes the next host operation, whichever it is, so it is armed
    // directly before F2; armed earlier, it could be used up by something other than opening SUB.
    host.key(keys::down)
        .then([] { pc::kernel::host::failNextHostOperation(EACCES); })
        .key(keys::f(2))
        .noKey()
        .then([&] {
            // Checked while the message is still up, before Enter dismisses it.
            EXPECT_EQ(screenText(3, 30, 13), "Access denied");
            EXPECT_EQ(host.beeps(), 1);
        })
        .key(keys::enter)  // the message waits for a key
        .noKey()
        .then([&] {
            // After the key the view has still moved to SUB, and INSIDE.TXT is not counted
            // although it exists on the host.
            EXPECT_EQ(screenText(3, 30, 13), std::string(13, ' '));
            EXPECT_EQ(screenText(7, 3, 14), "Directory: SUB");
            EXPECT_EQ(screenText(10, 7, 9), "Files:  0");
        });
    EXPECT_FALSE(runDiskManager());
}

}  // namespace
