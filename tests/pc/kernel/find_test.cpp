// Find first and find next: what the transfer area holds, which entries a
// search attribute finds, and the listing a search works from.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <ctime>

#include "dos_calls.h"
#include "exec_call.h"
#include "pc/kernel/host/fault_injection.h"
#include "pc/kernel/names/directory_listing.h"
#include "pc/kernel/search/find_state.h"
#include "pc/machine/dos_codes.h"

namespace {

using namespace kerneltest;

uint16_t dosDate(int year, int month, int day) {
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
uint16_t dosTime(int hour, int minute, int second) {
    return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}
time_t localTime(int year, int month, int day, int hour, int minute, int second) {
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

class Find : public DosTest {
  protected:
    // 4Eh asking for the extended transfer area.
    int findFirstExtended(const std::string& pattern) {
        setTransferArea();
        m().writeBytes(data, pathAt, pattern + '\0');
        CpuRegisters r;
        r.setAh(0x4E);
        r.setCl(0x37);
        r.setCh(pc::findArea::extendedMarker);
        r.ds = data;
        r.dx = pathAt;
        return error(dos(r));
    }
    uint64_t exactSize() {
        uint64_t size = 0;
        for (int i = 7; i >= 0; --i) size = size << 8 | m().peekByte(data, transferAt + 43 + i);
        return size;
    }
    std::string beyondTheArea() { return m().readBytes(data, transferAt + 43, 8); }
};

TEST_F(Find, FillsTheTransferAreaAsDosLaysItOut) {
    fs::path file = makeFile("Report.txt", std::string(70000, 'x'));
    setTime(file, localTime(2024, 3, 9, 14, 25, 37));
    // Fill the name field with marks: only NAME.EXT and the NUL may change.
    m().writeBytes(data, transferAt, std::string(43, '#'));
    ASSERT_EQ(findFirst("report.*"), 0);
    Found f = found();
    EXPECT_EQ(f.name, "REPORT.TXT");
    EXPECT_EQ(f.attributes, 0x20);
    EXPECT_EQ(f.size, 70000u);
    EXPECT_EQ(f.date, dosDate(2024, 3, 9));
    EXPECT_EQ(f.time, dosTime(14, 25, 36));
    EXPECT_EQ(m().readBytes(data, transferAt + 30, 13), std::string("REPORT.TXT\0##", 13));
    EXPECT_EQ(findNext(), 18);
}

TEST_F(Find, DatesAreClampedAndBigSizesSaturate) {
    fs::path old = makeFile("old.txt");
    setTime(old, localTime(1975, 6, 1, 12, 0, 0));
    fs::path future = makeFile("future.txt");
    setTime(future, localTime(2150, 6, 1, 12, 0, 0));
    fs::path big = makeFile("big.dat");
    fs::resize_file(big, (uint64_t{1} << 32) + 10);  // sparse: no disk space used
    fs::path exact = makeFile("exact.dat");
    fs::resize_file(exact, 0xFFFFFFFFu);
    struct Case {
        const char* name;
        uint16_t date, time;
        uint32_t size;
    } cases[] = {
        {"OLD.TXT", dosDate(1980, 1, 1), 0, 0},
        {"FUTURE.TXT", dosDate(2107, 12, 31), dosTime(23, 59, 58), 0},
        {"BIG.DAT", 0, 0, 0xFFFFFFFFu},
        {"EXACT.DAT", 0, 0, 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(findFirst(c.name), 0) << c.name;
        Found f = found();
        if (c.date) {
            EXPECT_EQ(f.date, c.date) << c.name;
            EXPECT_EQ(f.time, c.time) << c.name;
        }
        EXPECT_EQ(f.size, c.size) << c.name;
    }
}

TEST_F(Find, AttributesTellWhatAnEntryIs) {
    makeFile("plain.txt");
    fs::path locked = makeFile("locked.txt");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    makeFile(".hidden");
    makeDir("folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0666), 0);
    fs::create_symlink(dir / "plain.txt", dir / "link.txt");
    fs::create_symlink(dir / "folder", dir / "dirlink");
    fs::create_symlink(dir / "nothing-there", dir / "broken");
    std::map<std::string, int> attributes;
    ASSERT_EQ(findFirst("*.*", 0x37), 0);
    do attributes[found().name] = found().attributes;
    while (findNext() == 0);
    std::map<std::string, int> expected = {
        {"PLAIN.TXT", 0x20}, {"LOCKED.TXT", 0x21}, {"HIDD~4ZW", 0x22}, {"FOLDER", 0x10},
        {"PIPE", 0x04},      {"LINK.TXT", 0x20},   {"DIRLINK", 0x10},
    };
    EXPECT_EQ(attributes, expected);  // the broken link is not there
}

TEST_F(Find, TheSearchAttributeChoosesSpecialEntries) {
    makeFile("plain.txt");
    makeFile(".hidden");
    makeDir("folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0666), 0);
    struct Case {
        uint8_t attributes;
        std::vector<std::string> names;
    } cases[] = {
        {0x00, {"PLAIN.TXT"}},
        {0x01, {"PLAIN.TXT"}},  // read-only and archive bits do not narrow a search
        {0x02, {"HIDD~4ZW", "PLAIN.TXT"}},
        {0x04, {"PIPE", "PLAIN.TXT"}},
        {0x10, {"FOLDER", "PLAIN.TXT"}},
        {0x37, {"HIDD~4ZW", "FOLDER", "PIPE", "PLAIN.TXT"}},
        {0x08, {"<18>"}},  // no volume labels here
    };
    for (const auto& c : cases) EXPECT_EQ(names("*.*", c.attributes), c.names) << int(c.attributes);
}

TEST_F(Find, SubdirectoriesBeginWithDotAndDotDot) {
    makeFile("sub/a.txt");
    auto list = names("SUB\\*.*");
    EXPECT_EQ(list, (std::vector<std::string>{".", "..", "A.TXT"}));
    ASSERT_EQ(findFirst("SUB\\*.*"), 0);
    EXPECT_EQ(found().attributes, 0x10);
    EXPECT_EQ(found().size, 0u);
    // Without the directory bit a search finds no directories, "." and ".." included.
    EXPECT_EQ(names("SUB\\*.*", 0x00), (std::vector<std::string>{"A.TXT"}));
    EXPECT_EQ(names("SUB\\*.TXT"), (std::vector<std::string>{"A.TXT"}));
    EXPECT_EQ(names("*.*", 0x10), (std::vector<std::string>{"SUB"}));  // none in a root
}

TEST_F(Find, FailuresGiveDosCodes) {
    makeFile("file.txt");
    makeDir("empty");
    struct Case {
        const char* pattern;
        int error;
    } cases[] = {
        {"*.BAS", 18},     {"NOFILE.TXT", 18},   {"EMPTY\\*.TXT", 18},
        {"NODIR\\*.*", 3}, {"FILE.TXT\\*.*", 3}, {"C:\\", 3},
        {"Q:*.*", 15},     {"A*|.*", 3},         {"", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(findFirst(c.pattern), c.error) << c.pattern;
    fs::remove(dir / "file.txt");
    fs::remove(dir / "empty");
    EXPECT_EQ(findFirst("*.*"), 18);  // an empty root
}

TEST_F(Find, WorksFromAListingOfTheDirectory) {
    for (char c = 'a'; c <= 'e'; ++c) makeFile(std::string(1, c) + ".txt");
    ASSERT_EQ(findFirst("*.TXT"), 0);
    EXPECT_EQ(found().name, "A.TXT");
    // After find first, a new entry is not in this search, one removed is
    // passed over, and an entry's size is what it is when it is handed out.
    fs::remove(dir / "c.txt");
    makeFile("aa.txt");
    makeFile("d.txt", "grown");
    std::vector<std::string> rest;
    while (findNext() == 0) rest.push_back(found().name + ":" + std::to_string(found().size));
    EXPECT_EQ(rest, (std::vector<std::string>{"B.TXT:0", "D.TXT:5", "E.TXT:0"}));
    EXPECT_EQ(findNext(), 18);
}

TEST_F(Find, SearchesInTwoTransferAreasRunSideBySide) {
    makeFile("a1.txt");
    makeFile("a2.txt");
    makeFile("sub/b1.txt");
    makeFile("sub/b2.txt");
    constexpr uint16_t second = transferAt + 0x40;
    ASSERT_EQ(findFirst("A*.*"), 0);
    setTransferArea(second);
    ASSERT_EQ(error(withPath(0x4E, "SUB\\B*.*", 0)), 0);
    setTransferArea(transferAt);
    ASSERT_EQ(findNext(), 0);
    EXPECT_EQ(found().name, "A2.TXT");
    setTransferArea(second);
    ASSERT_EQ(findNext(), 0);
    EXPECT_EQ(found(second).name, "B2.TXT");
}

TEST_F(Find, OldSearchesAreDroppedFirst) {
    makeFile("a1.txt");
    makeFile("a2.txt");
    constexpr uint16_t saved = transferAt + 0x80;
    ASSERT_EQ(findFirst("A*.*"), 0);
    std::string state = m().readBytes(data, transferAt, 21);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(findFirst("A*.*"), 0);
    m().writeBytes(data, saved, state);
    setTransferArea(saved);
    EXPECT_EQ(findNext(), 18);  // that search is gone; the newest still go on
    setTransferArea(transferAt);
    EXPECT_EQ(findNext(), 0);
    // A transfer area of garbage is no search at all.
    m().writeBytes(data, transferAt, std::string(43, '\xff'));
    EXPECT_EQ(findNext(), 18);
}

TEST_F(Find, TheDefaultTransferAreaIsInThePsp) {
    makeFile("only.txt");
    m().writeBytes(data, pathAt, std::string("*.*") + '\0');
    CpuRegisters r;
    r.setAh(0x4E);
    r.setCl(0x37);
    r.ds = data;
    r.dx = pathAt;
    ASSERT_FALSE(dos(r).carry);
    EXPECT_EQ(m().readText(pc::layout::pspSegment, 0x80 + 30, 13), "ONLY.TXT");
}

}  // namespace

namespace {

using namespace kerneltest;

TEST_F(Find, TheExtendedAreaCarriesExactSizes) {
    fs::path huge = makeFile("sub/huge.dat");
    constexpr uint64_t hugeSize = (uint64_t{5} << 32) + 7;
    fs::resize_file(huge, hugeSize);  // sparse: no disk space used
    fs::path four = makeFile("sub/four.dat");
    fs::resize_file(four, uint64_t{1} << 32);
    makeFile("sub/small.txt", "hello");
    const std::string marks(8, '#');
    // Without the marker nothing after byte 42 is written, whatever CH held before.
    for (uint8_t ch : {0x00, 0x02, 0x7F, 0xFF}) {
        m().writeBytes(data, transferAt, std::string(51, '#'));
        setTransferArea();
        m().writeBytes(data, pathAt, std::string("SUB\\*.*") + '\0');
        CpuRegisters r;
        r.setAh(0x4E);
        r.setCl(0x37);
        r.setCh(ch);
        r.ds = data;
        r.dx = pathAt;
        ASSERT_FALSE(dos(r).carry);
        do EXPECT_EQ(beyondTheArea(), marks) << found().name << " CH " << int(ch);
        while (findNext() == 0);
    }
    // With it, every entry of the search, from 4Eh and from 4Fh.
    std::map<std::string, std::pair<uint32_t, uint64_t>> sizes;
    ASSERT_EQ(findFirstExtended("SUB\\*.*"), 0);
    do sizes[found().name] = {found().size, exactSize()};
    while (findNext() == 0);
    std::map<std::string, std::pair<uint32_t, uint64_t>> expected = {
        {".", {0, 0}},
        {"..", {0, 0}},
        {"HUGE.DAT", {0xFFFFFFFFu, hugeSize}},
        {"FOUR.DAT", {0xFFFFFFFFu, uint64_t{1} << 32}},
        {"SMALL.TXT", {5, 5}},
    };
    EXPECT_EQ(sizes, expected);
    // A search for one name, too; a later search without the marker is plain again.
    ASSERT_EQ(findFirstExtended("SUB\\HUGE.DAT"), 0);
    EXPECT_EQ(exactSize(), hugeSize);
    m().writeBytes(data, transferAt + 43, marks);
    ASSERT_EQ(findFirst("SUB\\*.DAT"), 0);
    ASSERT_EQ(findNext(), 0);
    EXPECT_EQ(beyondTheArea(), marks);
}

TEST_F(Find, ASearchRightAfterAnotherReadsTheHostOnlyForWhatChanged) {
    for (int i = 0; i < 5; ++i) makeFile("file" + std::to_string(i) + ".txt", i ? "x" : "longer");
    // The directory must lie a moment in the past for its times to tell a later change.
    struct stat info;
    ASSERT_EQ(::stat(dir.c_str(), &info), 0);
    if (info.st_mtim.tv_nsec == 0) GTEST_SKIP() << "this filesystem keeps no fine file times";
    ::usleep(200000);
    auto scan = [this] { return names("*.*"); };
    std::vector<std::string> first = scan();
    ASSERT_EQ(first.size(), 5u);
    // Unchanged: the second scan asks the host whether the directory changed,
    // and reads neither its entries nor their details.
    using pc::kernel::host::HostCall;
    using pc::kernel::host::hostCallCount;
    const int listed = hostCallCount(HostCall::getdents);
    const int looked = hostCallCount(HostCall::fstatat);
    EXPECT_EQ(scan(), first);
    EXPECT_EQ(hostCallCount(HostCall::getdents), listed);
    EXPECT_LT(hostCallCount(HostCall::fstatat) - looked, 5);
    // A child program may change any file, as a copy onto a file does in place.
    CpuRegisters shrink;
    shrink.ax = 0x4A00;
    shrink.es = pc::layout::pspSegment;
    shrink.bx = 0x2000;
    ASSERT_FALSE(dos(shrink).carry);
    ASSERT_FALSE(execProgram("\\COMMAND.COM", "/c copy FILE0.TXT FILE1.TXT >nul").carry);
    ASSERT_EQ(findFirst("FILE*.*"), 0);
    ASSERT_EQ(findNext(), 0);
    EXPECT_EQ(found().name, "FILE1.TXT");
    EXPECT_EQ(found().size, 6u);
    // A change to the directory shows at once.
    fs::remove(dir / "file0.txt");
    makeFile("new.txt");
    std::vector<std::string> changed = scan();
    EXPECT_EQ(changed, (std::vector<std::string>{"FILE1.TXT", "FILE2.TXT", "FILE3.TXT", "FILE4.TXT",
                                                 "NEW.TXT"}));
    // Past the short while, an entry's facts are read again, though the
    // directory did not change.
    ::usleep(200000);
    ASSERT_EQ(scan().size(), 5u);
    support::writeHostFile(dir / "file1.txt", "grown");
    pc::kernel::search::findState().reuseWithin = std::chrono::seconds(0);
    ASSERT_EQ(findFirst("FILE*.*"), 0);
    EXPECT_EQ(found().name, "FILE1.TXT");
    EXPECT_EQ(found().size, 5u);
    // A directory read whole and unchanged since holds no other name; a new one shows.
    EXPECT_EQ(findFirst("LATER.TXT"), 18);
    makeFile("Later.txt");
    EXPECT_EQ(findFirst("LATER.TXT"), 0);
}

}  // namespace
