// The five sorts: orders, the order of ties the sorting procedure gives,
// and the extension and date keys.

#include "diskmgr/sort_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "diskmgr/disk_manager_fixture.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/file_table_entries.h"

namespace {

using namespace dmtest;
using diskmgr::tables;

// Checks the sorts of the file and directory tables against known orders. setFiles fills the file
// tables, a sort rearranges them in place up to their count, and names() or bareName() reads the
// result back. The file tables are parallel arrays indexed from 1, so the name, size and date of
// an entry have to move together. The file sorts are not stable, and one test pins the exact order
// of equal keys.
class Sort : public DiskManagerMachine {};

// The key is three characters, filled up with blanks. In "AB.CDE" the point is fourth from the end
// and gives "CDE"; in "A.B" it is second from the end and gives "B  ". A name without a point
// gives three blanks.
TEST_F(Sort, ExtensionKeysComeFromAPointInTheLastFourPlaces) {
    struct Case {
        const char* name;
        const char* key;
    } cases[] = {
        {"A", "   "},        {"AB", "   "},         {"ABC", "   "},    {"A.B", "B  "},
        {"AB.C", "C  "},     {"README.TXT", "TXT"}, {"X.AB", "AB "},   {"ABCDEFGH.T", "T  "},
        {"ABCDEFGH", "   "}, {"A.BC", "BC "},       {"AB.CDE", "CDE"},
    };
    for (const Case& c : cases) {
        setFiles({{c.name}});
        EXPECT_EQ(diskmgr::extensionOf(1), c.key) << c.name;
    }
}

TEST_F(Sort, OrdersByEachKey) {
    const std::vector<Entry> files = {
        {"ZETA.C", 30, 87, 6, 15}, {"AB", 10, 100, 1, 1},    {"AB.C", 20, 99, 12, 31},
        {"ABC", 5, 80, 1, 1},      {"A.B", 40, 207, 12, 31}, {"B.B", 15, 87, 5, 31},
        {"C.A", 25, 87, 6, 1},     {"_X.TXT", 1, 101, 1, 1}, {"1.TXT", 35, 100, 2, 29},
    };
    // Names compare by character code: digits, letters, then "_", and "AB" before "AB.C". Of two
    // equal extensions, ZETA.C stands before AB.C in the input but after it once sorted. By date,
    // year 100 has to follow 99.
    struct Case {
        void (*sort)();
        std::vector<std::string> order;
    } cases[] = {
        {diskmgr::sortFilesByName,
         {"1.TXT", "A.B", "AB", "AB.C", "ABC", "B.B", "C.A", "ZETA.C", "_X.TXT"}},
        {diskmgr::sortFilesByExtension,
         {"AB", "ABC", "C.A", "A.B", "B.B", "AB.C", "ZETA.C", "1.TXT", "_X.TXT"}},
        {diskmgr::sortFilesBySize,
         {"_X.TXT", "ABC", "AB", "B.B", "AB.C", "C.A", "ZETA.C", "1.TXT", "A.B"}},
        {diskmgr::sortFilesByDate,
         {"ABC", "B.B", "C.A", "ZETA.C", "AB.C", "AB", "1.TXT", "_X.TXT", "A.B"}},
    };
    for (const Case& c : cases) {
        // Filled again for each sort, so that all start from the same order.
        setFiles(files);
        c.sort();
        EXPECT_EQ(names(), c.order);
        // Whole entries move.
        for (int i = 1; i <= tables().fileCount; ++i) {
            // The names are unique, so a name leads back to the size and date it came with.
            auto original = std::find_if(files.begin(), files.end(), [i](const Entry& e) {
                return e.name == diskmgr::bareName(i);
            });
            ASSERT_NE(original, files.end());
            EXPECT_EQ(tables().fileSizes[static_cast<size_t>(i)], original->size);
            EXPECT_EQ(tables().fileYears[static_cast<size_t>(i)], original->years);
            EXPECT_EQ(tables().fileMonths[static_cast<size_t>(i)], original->month);
            EXPECT_EQ(tables().fileDays[static_cast<size_t>(i)], original->day);
        }
    }
}

TEST_F(Sort, DateKeysGrowWithTheDateAcrossEveryYear) {
    setFiles({{"LAST", 0, 207, 12, 31}});
    // This key is above 65,535, so 16 bits would not hold it.
    EXPECT_EQ(diskmgr::dateKey(1), 78028);
    std::vector<Entry> files;
    // 128 years of three dates make 384 entries, latest year first and out of order within each
    // year. The tightest step is from 12/31 to 1/1 of the next year.
    for (int years = 207; years >= 80; --years)
        for (auto [month, day] : {std::pair{12, 31}, {1, 1}, {7, 1}})
            files.push_back({"F" + std::to_string(files.size()), 0, years, month, day});
    setFiles(files);
    diskmgr::sortFilesByDate();
    for (int i = 2; i <= tables().fileCount; ++i) {
        const auto a = static_cast<size_t>(i - 1), b = static_cast<size_t>(i);
        // Tuples compare year, month and day in turn, without dateKey. No date occurs twice, so
        // each must be strictly less than the next.
        const auto date = [](size_t k) {
            return std::tuple(tables().fileYears[k], tables().fileMonths[k], tables().fileDays[k]);
        };
        EXPECT_LT(date(a), date(b)) << i;
    }
}

TEST_F(Sort, TiesEndInTheOrderOfTheProcedure) {
    // Sizes 3 1 3 2 1 3 1 2 3 1 for A to J: gaps 5, 3, 2, 1. A stable sort
    // would give B E G J D H A C F I.
    const double sizes[] = {3, 1, 3, 2, 1, 3, 1, 2, 3, 1};
    std::vector<Entry> files;
    for (int i = 0; i < 10; ++i) files.push_back({std::string(1, 'A' + i), sizes[i], 90, 1, 1 + i});
    setFiles(files);
    // Traced with those gaps: 5 swaps only C and H; 3 turns A D G J into G J D A; 2 brings E
    // before H; 1 swaps F and D. That leaves G B E J H D F C I A.
    diskmgr::sortFilesBySize();
    EXPECT_EQ(names(),
              (std::vector<std::string>{"G", "B", "E", "J", "H", "D", "F", "C", "I", "A"}));
    // Equal dates the same way.
    for (int i = 0; i < 10; ++i) {
        // The old sizes become the days, so the date keys tie exactly where the sizes did.
        files[static_cast<size_t>(i)].size = 0;
        files[static_cast<size_t>(i)].day = static_cast<int>(sizes[i]);
    }
    setFiles(files);
    diskmgr::sortFilesByDate();
    EXPECT_EQ(names(),
              (std::vector<std::string>{"G", "B", "E", "J", "H", "D", "F", "C", "I", "A"}));
}

TEST_F(Sort, FiveHundredEntries) {
    std::vector<Entry> files;
    // N1500 down to N1001, the reverse of the wanted order. With four digits in each, order as
    // text is order as numbers.
    for (int i = 500; i >= 1; --i)
        files.push_back({"N" + std::to_string(1000 + i), static_cast<double>(i % 7), 90, 1, 1});
    setFiles(files);
    diskmgr::sortFilesByName();
    for (int i = 1; i <= 500; ++i) EXPECT_EQ(diskmgr::bareName(i), "N" + std::to_string(1000 + i));
    diskmgr::sortFilesBySize();
    std::vector<std::string> all = names();
    // With only seven sizes the ties are many, so the names are checked as a set: each of the 500
    // must still be there once.
    std::sort(all.begin(), all.end());
    for (int i = 1; i <= 500; ++i) {
        EXPECT_EQ(all[static_cast<size_t>(i - 1)], "N" + std::to_string(1000 + i));
        if (i > 1) {
            EXPECT_LE(tables().fileSizes[static_cast<size_t>(i - 1)],
                      tables().fileSizes[static_cast<size_t>(i)]);
        }
    }
}

TEST_F(Sort, TablesOfNoneOrOneEntryAndTheRootEntryStayPut) {
    setFiles({{"ONLY", 5}});
    tables().fileNames[2] = "STALE";
    diskmgr::sortFilesBySize();
    EXPECT_EQ(diskmgr::bareName(1), "ONLY");
    EXPECT_EQ(tables().fileNames[2], "STALE");  // above fileCount: never touched
    tables().fileCount = 0;
    diskmgr::sortFilesByName();
    EXPECT_EQ(diskmgr::bareName(1), "ONLY");

    // The count includes the root at index 1. The others end in order of character code: "!",
    // digit, letter, "_".
    tables().dirCount = 5;
    const std::string dirs[] = {std::string(11, ' '), "_UNDER", "123", "!BANG", "DOS"};
    for (size_t i = 0; i < 5; ++i) tables().dirNames[i + 1] = dirs[i];
    diskmgr::sortDirectoryNames();
    EXPECT_EQ(tables().dirNames[1], std::string(11, ' '));
    EXPECT_EQ(tables().dirNames[2], "!BANG");
    EXPECT_EQ(tables().dirNames[3], "123");
    EXPECT_EQ(tables().dirNames[4], "DOS");
    EXPECT_EQ(tables().dirNames[5], "_UNDER");
}

}  // namespace
