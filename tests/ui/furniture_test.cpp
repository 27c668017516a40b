// The screen furniture: titles, the menu box, the key bar, notice and
// message lines.

#include "ui/furniture.h"

#include "config/configuration.h"
#include "support/headless_machine.h"
#include "ui/video.h"

namespace {

using support::attrAt;
using support::charAt;
using support::screenText;

// Gives the screen attributes these tests read back known, mutually different values, so an
// attribute check also shows which setting the drawing code picked.
class FurnitureTest : public support::HeadlessMachine {
  protected:
    void SetUp() override {
        // The base set-up runs first, so nothing it does can overwrite the attributes assigned
        // below.
        HeadlessMachine::SetUp();
        auto& a = config::screenAttributes;
        a.primaryTitleAttr = 0x1A;
        a.secondTitleAttr = 0x2B;
        a.thirdTitleAttr = 0x3C;
        a.headingsAttr = 0x70;
        a.noticeAttr = 0x0F;
        a.instructionsAttr = 0x1E;
    }
    // Row 25 filled with dots, so the gaps the bar leaves can be seen.
    void dotRow25() { ui::writeText(std::string(80, '.'), 25, 1, 0x07); }
};

TEST_F(FurnitureTest, TitlesAtTheirRowsInTheirAttributes) {
    // Element 0 is only a filler: titles 1 to 3 land in rows 4, 7 and 10, three rows apart.
    config::configuration.titleLines = {"", "First", "Second", "Third"};
    ui::drawTitles();
    EXPECT_EQ(screenText(4, 28, 6), "First ");
    EXPECT_EQ(screenText(7, 28, 6), "Second");
    EXPECT_EQ(screenText(10, 28, 6), "Third ");
    EXPECT_EQ(attrAt(4, 28), 0x1A);
    // Column 33 is the last letter of "Second" (28 + 5), so the attribute is checked at the end of
    // the text too.
    EXPECT_EQ(attrAt(7, 33), 0x2B);
    EXPECT_EQ(attrAt(10, 32), 0x3C);
    EXPECT_EQ(screenText(4, 27, 1), " ");
}

TEST_F(FurnitureTest, KeyBarSkipsEmptyItemsAndEndsWithF10) {
    dotRow25();
    // Item 3 stays empty. It takes no space in the bar, yet Disk keeps its own number, F4.
    ui::box.boxItems[1] = "List";
    ui::box.boxItems[2] = "Rename";
    ui::box.boxItems[4] = "Disk";
    ui::drawKeyBar();
    // The entries fill columns 2-8, 10-18 and 20-26; the dots at 1, 9 and 19 are the untouched
    // fill.
    EXPECT_EQ(screenText(25, 1, 26), ".F1:List.F2:Rename.F4:Disk");
    EXPECT_EQ(screenText(25, 27, 46), std::string(46, '.'));
    EXPECT_EQ(screenText(25, 73, 8), "F10:EXit");
    EXPECT_EQ(attrAt(25, 2), 0x70);
    EXPECT_EQ(attrAt(25, 9), 0x07) << "the gap keeps what was there";
    EXPECT_EQ(attrAt(25, 80), 0x70);
    // Drawing uses the labels up, so each bar or box has to be filled anew.
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(ui::box.boxItems[i].empty()) << i;
}

TEST_F(FurnitureTest, KeyBarLeavesOutEntriesThatWouldEndAfterColumn70) {
    dotRow25();
    // F1 fills columns 2-41, F2 43-70 exactly (next free column 72): both fit.
    ui::box.boxItems[1] = std::string(37, 'a');
    ui::box.boxItems[2] = std::string(25, 'b');
    ui::box.boxItems[3] = "c";  // would need columns 72-75
    ui::box.boxItems[5] = "e";  // fits in itself, but the column only grows
    ui::drawKeyBar();
    EXPECT_EQ(screenText(25, 2, 40), "F1:" + std::string(37, 'a'));
    EXPECT_EQ(screenText(25, 43, 28), "F2:" + std::string(25, 'b'));
    EXPECT_EQ(screenText(25, 71, 2), "..");
    EXPECT_EQ(screenText(25, 73, 8), "F10:EXit");
    // Items that found no room are cleared as well, and cannot turn up in a later bar.
    EXPECT_TRUE(ui::box.boxItems[3].empty());
    EXPECT_TRUE(ui::box.boxItems[5].empty());

    // One more column and F2 no longer fits.
    dotRow25();
    // Both items are set again because the first drawing emptied them.
    ui::box.boxItems[1] = std::string(37, 'a');
    // The entry is now 3 + 26 = 29 characters and would cover columns 43-71, one past the limit.
    ui::box.boxItems[2] = std::string(26, 'b');
    ui::drawKeyBar();
    EXPECT_EQ(screenText(25, 42, 31), std::string(31, '.'));
}

TEST_F(FurnitureTest, KeyBarIgnoresItem10) {
    dotRow25();
    ui::box.boxItems[10] = "Ten";
    ui::drawKeyBar();
    EXPECT_EQ(screenText(25, 1, 72), std::string(72, '.'));
    EXPECT_EQ(ui::box.boxItems[10], "Ten") << "item 10 belongs to the menu box only";
}

TEST_F(FurnitureTest, MenuBoxWithTenItems) {
    ui::box.boxAttr = 0x4E;
    // Pads every item to ten characters. With the five-character key label and two borders that
    // makes the box 17 columns wide.
    for (int i = 1; i <= 10; ++i)
        ui::box.boxItems[i] = "Item " + std::to_string(i) + std::string(i < 10 ? 4 : 3, ' ');
    // The top left corner is at row 3, column 5, so the items take rows 4-13 and the bottom border
    // row 14.
    ui::drawMenuBox(3, 5);
    EXPECT_EQ(screenText(3, 5, 17), "\xC9" + std::string(15, '\xCD') + "\xBB");
    EXPECT_EQ(screenText(4, 5, 17), "\xBA F1  Item 1    \xBA");
    EXPECT_EQ(screenText(12, 5, 17), "\xBA F9  Item 9    \xBA");
    EXPECT_EQ(screenText(13, 5, 17), "\xBA F10 Item 10   \xBA");
    EXPECT_EQ(screenText(14, 5, 17), "\xC8" + std::string(15, '\xCD') + "\xBC");
    EXPECT_EQ(attrAt(3, 5), 0x4E);
    EXPECT_EQ(attrAt(14, 21), 0x4E);
    EXPECT_EQ(charAt(8, 4), ' ') << "nothing around the box is drawn";
    EXPECT_EQ(charAt(8, 22), ' ');
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(ui::box.boxItems[i].empty()) << i;
}

TEST_F(FurnitureTest, SecondMenuBoxWithoutRefillingHasBlankItems) {
    for (int i = 1; i <= 10; ++i) ui::box.boxItems[i] = "ABCDEFGHIJ";
    ui::drawMenuBox(2, 40);
    // The first call emptied the items. The second must still write ten blanks for each, or the
    // old letters would show through.
    ui::drawMenuBox(2, 40);
    for (int row = 3; row <= 12; ++row) {
        // Labels are always five characters: row 3 gives " F1  ", row 12 gives " F10 ".
        std::string label = row == 12 ? " F10 " : " F" + std::to_string(row - 2) + "  ";
        EXPECT_EQ(screenText(row, 40, 17), "\xBA" + label + std::string(10, ' ') + "\xBA") << row;
    }
}

TEST_F(FurnitureTest, NoticeAndItsClearing) {
    ui::writeText(std::string(80, '.'), 1, 1, 0x07);
    ui::drawNotice();
    // At most 71 characters keep column 72 free before the release text.
    ASSERT_LT(ui::noticeText.size(), 72u);
    EXPECT_EQ(screenText(1, 1, static_cast<int>(ui::noticeText.size())), ui::noticeText);
    // The last character is the fill's dot in column 80, not part of the release text; the checks
    // after clearing find it still there with attribute 0x07.
    EXPECT_EQ(screenText(1, 73, 8), "Rel 2.1.");
    EXPECT_EQ(attrAt(1, 1), 0x0F);
    EXPECT_EQ(attrAt(1, 79), 0x0F);

    ui::clearNotice();
    EXPECT_EQ(screenText(1), std::string(79, ' ') + ".");
    EXPECT_EQ(attrAt(1, 79), 0x0F);
    EXPECT_EQ(attrAt(1, 80), 0x07);
}

TEST_F(FurnitureTest, ConfigureHintAndMessageLine) {
    ui::writeText(std::string(80, '.'), 3, 1, 0x07);
    ui::drawConfigureHint();
    EXPECT_EQ(screenText(25, 61, 20), "Ctrl Home:Configure ");
    EXPECT_EQ(attrAt(25, 61), 0x70);

    ui::clearMessageLine();
    // Only columns 21-79 are blanked; the dots on either side stay.
    EXPECT_EQ(screenText(3), std::string(20, '.') + std::string(59, ' ') + ".");
    EXPECT_EQ(attrAt(3, 21), 0x1E);
    EXPECT_EQ(attrAt(3, 79), 0x1E);
    EXPECT_EQ(attrAt(3, 80), 0x07);
}

}  // namespace
