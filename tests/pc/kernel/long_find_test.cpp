// DOS 7's long-name search: 714Eh finds by 8.3 or long name and gives a
// handle, 714Fh goes on, 71A1h ends it; each entry's record holds its long
// name whole, in one part, a "\" of the host name as it is. And 7160h,
// whose path splits into exactly the host path's parts.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dos_calls.h"

namespace {

using namespace kerneltest;

constexpr uint16_t recordAt = 0x0800;
constexpr uint8_t everyEntry = 0x37;

struct LongFound {
    uint32_t attributes = 0;
    uint32_t changed = 0;  // with DOS times: time | date << 16
    uint64_t size = 0;
    std::string longName, shortName;
};

class LongFind : public DosTest {
  protected:
    // 714Eh; the DOS error or 0, the handle in `handle`.
    int first(const std::string& pattern, uint8_t allowed = everyEntry, uint8_t required = 0,
              uint16_t si = 1) {
        m().writeBytes(data, pathAt, pattern + '\0');
        CpuRegisters r;
        r.ax = 0x714E;
        r.setCl(allowed);
        r.setCh(required);
        r.si = si;
        r.ds = r.es = data;
        r.dx = pathAt;
        r.di = recordAt;
        r = dos(r);
        if (!r.carry) handle = r.ax;
        return error(r);
    }
    int next(uint16_t of, uint16_t si = 1) {
        CpuRegisters r;
        r.ax = 0x714F;
        r.bx = of;
        r.si = si;
        r.es = data;
        r.di = recordAt;
        return error(dos(r));
    }
    int close(uint16_t of) {
        CpuRegisters r;
        r.ax = 0x71A1;
        r.bx = of;
        return error(dos(r));
    }
    uint32_t doubleWord(uint16_t at) {
        return m().peekWord(data, recordAt + at) |
               static_cast<uint32_t>(m().peekWord(data, recordAt + at + 2)) << 16;
    }
    LongFound record() {
        LongFound f;
        f.attributes = doubleWord(0x00);
        f.changed = doubleWord(0x14);
        f.size = static_cast<uint64_t>(doubleWord(0x1C)) << 32 | doubleWord(0x20);
        f.longName = m().readText(data, recordAt + 0x2C, 260);
        f.shortName = m().readText(data, recordAt + 0x130, 14);
        return f;
    }
    // Every long name a search finds, with its short name, in order.
    std::vector<std::pair<std::string, std::string>> everyFound(const std::string& pattern,
                                                                uint8_t allowed = everyEntry,
                                                                uint8_t required = 0) {
        std::vector<std::pair<std::string, std::string>> out;
        if (int e = first(pattern, allowed, required)) return {{"!" + std::to_string(e), ""}};
        do out.emplace_back(record().longName, record().shortName);
        while (next(handle) == 0);
        EXPECT_EQ(next(handle), 18);
        EXPECT_EQ(close(handle), 0);
        return out;
    }

    uint16_t handle = 0;
};

TEST_F(LongFind, EveryEntryWithItsLongNameWhole) {
    makeFile("Dir/back\\slash.txt", "back");
    makeFile("Dir/a very long file name.txt", "long");
    makeFile("Dir/readme.txt", "readme");
    makeFile("Dir/NOTES.TXT", "notes");
    makeFile("Dir/.hidden", "hidden");
    makeDir("Dir/Sub Dir");
    using Names = std::vector<std::pair<std::string, std::string>>;
    const Names all = {{".", ""},
                       {"..", ""},
                       {".hidden", "HIDD~4ZW"},
                       {"NOTES.TXT", ""},
                       {"Sub Dir", "SUBD~9EG"},
                       {"a very long file name.txt", "AVER~XRI.TXT"},
                       {"back\\slash.txt", "BACK~TDK.TXT"},
                       {"readme.txt", "README.TXT"}};
    EXPECT_EQ(everyFound("C:\\DIR\\*.*"), all);
    EXPECT_EQ(everyFound("C:\\Dir\\*"), all);
    // Hidden, system and directory entries only when allowed; the required all there.
    EXPECT_EQ(everyFound("C:\\DIR\\*", 0x00), (Names{{"NOTES.TXT", ""},
                                                     {"a very long file name.txt", "AVER~XRI.TXT"},
                                                     {"back\\slash.txt", "BACK~TDK.TXT"},
                                                     {"readme.txt", "README.TXT"}}));
    EXPECT_EQ(everyFound("C:\\DIR\\*", everyEntry, 0x10),
              (Names{{".", ""}, {"..", ""}, {"Sub Dir", "SUBD~9EG"}}));
    // Long patterns, and DOS's, match their own names.
    EXPECT_EQ(everyFound("C:\\DIR\\*long*"),
              (Names{{"a very long file name.txt", "AVER~XRI.TXT"}}));
    EXPECT_EQ(everyFound("C:\\DIR\\*.TXT"), (Names{{"NOTES.TXT", ""},
                                                   {"a very long file name.txt", "AVER~XRI.TXT"},
                                                   {"back\\slash.txt", "BACK~TDK.TXT"},
                                                   {"readme.txt", "README.TXT"}}));
    EXPECT_EQ(everyFound("C:\\DIR\\B*"), (Names{{"back\\slash.txt", "BACK~TDK.TXT"}}));
    EXPECT_EQ(everyFound("C:\\DIR\\nothing*"), (Names{{"!2", ""}}));
    EXPECT_EQ(everyFound("C:\\NODIR\\*"), (Names{{"!3", ""}}));
}

// A name without wildcards finds that one entry, by its alias, its 8.3 name
// or its long name; the search has nothing more to give.
TEST_F(LongFind, OneEntryByAnyOfItsNames) {
    makeFile("Dir/back\\slash.txt", "back");
    makeFile("Dir/a very long file name.txt", "0123456789");
    for (const char* path : {"C:\\DIR\\BACK~TDK.TXT", "c:\\dir\\back~tdk.txt"}) {
        ASSERT_EQ(first(path), 0) << path;
        EXPECT_EQ(record().longName, "back\\slash.txt");
        EXPECT_EQ(record().shortName, "BACK~TDK.TXT");
        EXPECT_EQ(record().attributes, 0x20u);
        EXPECT_EQ(next(handle), 18);
        EXPECT_EQ(close(handle), 0);
    }
    ASSERT_EQ(first("C:\\Dir\\A VERY LONG FILE NAME.TXT"), 0);
    EXPECT_EQ(record().longName, "a very long file name.txt");
    EXPECT_EQ(record().size, 10u);
    EXPECT_EQ(close(handle), 0);
    EXPECT_EQ(first("C:\\DIR\\GONE~ABC.TXT"), 2);
    EXPECT_EQ(first("C:\\DIR\\back\\slash.txt"), 3);  // "back" is no directory
}

TEST_F(LongFind, TimesAsDosGivesThemOrAsFileTimes) {
    const fs::path file = makeFile("dated.txt");
    setTime(file, 1700000000);  // 2023-11-14 22:13:20 UTC
    ASSERT_EQ(findFirst("DATED.TXT"), 0);
    const Found dos = found();
    ASSERT_EQ(first("DATED.TXT", everyEntry, 0, 1), 0);
    EXPECT_EQ(record().changed, dos.time | static_cast<uint32_t>(dos.date) << 16);
    EXPECT_EQ(close(handle), 0);
    ASSERT_EQ(first("DATED.TXT", everyEntry, 0, 0), 0);
    const uint64_t fileTime = static_cast<uint64_t>(doubleWord(0x18)) << 32 | doubleWord(0x14);
    EXPECT_EQ(fileTime, (1700000000ull + 11644473600ull) * 10000000ull);
    EXPECT_EQ(close(handle), 0);
}

TEST_F(LongFind, HandlesAreTheSearchesUnderWay) {
    for (int i = 0; i < 3; ++i) makeFile("f" + std::to_string(i) + ".txt");
    ASSERT_EQ(first("*.TXT"), 0);
    const uint16_t a = handle;
    ASSERT_EQ(first("*.TXT"), 0);
    const uint16_t b = handle;
    EXPECT_NE(a, b);
    // Each goes on where it stands.
    EXPECT_EQ(record().longName, "f0.txt");
    EXPECT_EQ(next(a), 0);
    EXPECT_EQ(record().longName, "f1.txt");
    EXPECT_EQ(next(b), 0);
    EXPECT_EQ(record().longName, "f1.txt");
    EXPECT_EQ(next(a), 0);
    EXPECT_EQ(record().longName, "f2.txt");
    EXPECT_EQ(next(a), 18);
    EXPECT_EQ(close(a), 0);
    EXPECT_EQ(close(a), 6);
    EXPECT_EQ(next(a), 6);
    EXPECT_EQ(close(b), 0);
    // The one used longest ago goes when more than eight are under way.
    std::vector<uint16_t> handles;
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(first("*.TXT"), 0);
        handles.push_back(handle);
    }
    EXPECT_EQ(next(handles[0]), 6);
    for (size_t i = 1; i < handles.size(); ++i) EXPECT_EQ(close(handles[i]), 0);
}

// 7160h splits at "\" into exactly the parts of the host path: a "\" in a
// host name is a "?" there.
TEST_F(LongFind, TheLongPathHoldsNoBackslashOfAName) {
    makeFile("dir\\with\\slashes/back\\slash.txt");
    m().writeBytes(data, pathAt, std::string("C:\\DIR_~MFQ\\BACK~TDK.TXT") + '\0');
    CpuRegisters r;
    r.ax = 0x7160;
    r.setCl(0x02);
    r.setCh(0xEE);
    r.ds = r.es = data;
    r.si = pathAt;
    r.di = bufferAt;
    r = dos(r);
    ASSERT_FALSE(r.carry);
    EXPECT_EQ(m().readText(data, bufferAt, 300), "C:\\dir?with?slashes\\back?slash.txt");
}

}  // namespace
