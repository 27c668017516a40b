/*
 * Compares the 11-column size text and the 8-column date text with tables of expected strings. A
 * size goes in as a plain number. A date comes from the shared file table, so that test first
 * writes an entry's year, month and day and then passes the entry's index.
 */
#include "diskmgr/formats.h"

#include <gtest/gtest.h>

#include <cmath>

#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"

namespace {

// The number is right-aligned with commas, and 999,999,999 fills the 11 columns exactly. The case
// 16,777,217 would come out one lower if the value passed through single precision.
TEST(FormatSize, CountsUpToNineDigitsAreExact) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "          0"},        {1, "          1"},         {999, "        999"},
        {1000, "      1,000"},     {70000, "     70,000"},     {999999, "    999,999"},
        {1000000, "  1,000,000"},  {1234567, "  1,234,567"},   {16777217, " 16,777,217"},
        {99999999, " 99,999,999"}, {100000000, "100,000,000"}, {999999999, "999,999,999"},
    };
    for (const Case& c : cases) EXPECT_EQ(diskmgr::formatSize(c.value), c.text) << c.value;
}

// The unit letter takes the last column, which leaves ten for eight digits and two commas. For
// 1e12 bytes K would need nine digits (976,562,500), so the text moves on to M.
TEST(FormatSize, TenDigitsAndMoreGoIntoTheSmallestUnitThatKeepsEightDigits) {
    const double K = 1024, M = K * K, G = M * K, T = G * K;
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1000000000, "   976,562K"},        // 976,562.5 K, rounded down
        {500000000000, "   476,837M"},      // 488,281,250 K would be nine digits
        {99999999 * K, "99,999,999K"},      // the most K that fit
        {99999999 * K + K, "    97,656M"},  // one K more
        {4294967296, " 4,194,304K"},        // 4 GiB
        {4294967295, " 4,194,303K"},
        {1e12, "   953,674M"},
        {5 * T, " 5,242,880M"},
        {150 * T, "   153,600G"},
        {std::pow(2.0, 64), "16,777,216T"},  // the largest 64-bit size, whole
        {100000000 * T, "***********"},      // beyond every unit
    };
    for (const Case& c : cases) {
        std::string text = diskmgr::formatSize(c.value);
        EXPECT_EQ(text, c.text) << std::fixed << c.value;
        EXPECT_EQ(text.size(), 11u);
    }
}

class FormatDate : public ::testing::Test {
  protected:
    void SetUp() override { diskmgr::resetViewState(); }
};

TEST_F(FormatDate, MonthDayYearWithBlanksBeforeSingleDigits) {
    struct Case {
        int years, month, day;
        const char* text;
    } cases[] = {
        {87, 6, 15, " 6/15/87"},   {86, 12, 25, "12/25/86"}, {101, 1, 1, " 1/ 1/01"},
        {80, 1, 1, " 1/ 1/80"},    {100, 2, 29, " 2/29/00"}, {105, 10, 9, "10/ 9/05"},
        {207, 12, 31, "12/31/07"},
    };
    // Years count from 1900 and show their last two digits, so 101 gives 01 and 207 (the year
    // 2107) gives 07.
    for (const Case& c : cases) {
        auto& t = diskmgr::tables();
        t.fileCount = 3;
        t.fileYears[3] = c.years;
        t.fileMonths[3] = c.month;
        t.fileDays[3] = c.day;
        EXPECT_EQ(diskmgr::formatDate(3), c.text) << c.years << "/" << c.month << "/" << c.day;
    }
}

}  // namespace
