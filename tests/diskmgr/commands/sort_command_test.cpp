// F6 "Sort": the question's keys, the sorted column and the cursor after it.

#include "diskmgr/commands/sort_command.h"

#include <gtest/gtest.h>

#include "config/configuration.h"
#include "diskmgr/disk_manager_fixture.h"
#include "diskmgr/file_table_entries.h"
#include "dos/bios_calls.h"
#include "ui/keys.h"

namespace {

using namespace dmtest;
using support::attrAt;
using support::screenText;

// Tests sorting at two levels: the first test calls sortCommand directly on a table filled by
// hand, the second drives the whole disk manager with real files and F6. Keys are queued before
// the run, and the callbacks after noKey look at the screen and the table between keys.
class Sort : public DiskManagerMachine {};

TEST_F(Sort, TheQuestionTakesOnlyItsFourLettersInEitherCaseAndEsc) {
    // The starting order differs from each expected one, so a sort that does nothing fails. Sizes
    // 1, 3, 2 give B.Z, C.X, A.Y for S; the last numbers 3, 2, 1 give C.X, A.Y, B.Z for D.
    const std::vector<Entry> files = {
        {"B.Z", 1, 90, 1, 3}, {"A.Y", 3, 90, 1, 2}, {"C.X", 2, 90, 1, 1}};
    struct Case {
        char key;
        std::vector<std::string> order;
    } cases[] = {
        {'n', {"A.Y", "B.Z", "C.X"}}, {'N', {"A.Y", "B.Z", "C.X"}}, {'e', {"C.X", "A.Y", "B.Z"}},
        {'E', {"C.X", "A.Y", "B.Z"}}, {'s', {"B.Z", "C.X", "A.Y"}}, {'S', {"B.Z", "C.X", "A.Y"}},
        {'d', {"C.X", "A.Y", "B.Z"}}, {'D', {"C.X", "A.Y", "B.Z"}},
    };
    const std::string question = "Select Field: Name,Ext,Size,Date (1st letter)";
    for (const Case& c : cases) {
        reboot();
        config::screenAttributes.instructionsAttr = 0x1E;
        setFiles(files);
        ui::keys.keyCursorRow = 7;
        ui::keys.keyCursorColumn = 26;
        // Keys that leave the question standing, then the letter.
        for (pc::BiosKey k : {keys::character('x'), keys::character('a'), keys::enter, keys::f(6),
                              keys::character(' '), keys::character('1')})
            host.key(k);
        host.noKey().then([&] {
            // The question is 45 characters long, in columns 25 to 69; the blank after it is
            // column 70, where "Sorting" appears later.
            EXPECT_EQ(screenText(3, 25, 46), question + " ");
            EXPECT_EQ(attrAt(3, 25), 0x1E);
            EXPECT_EQ(names(), (std::vector<std::string>{"B.Z", "A.Y", "C.X"}));
            EXPECT_EQ(support::cursor().row, 7);  // the block cursor stays where it was
            EXPECT_EQ(support::cursor().column, 26);
        });
        host.key(keys::character(static_cast<uint8_t>(c.key)));
        EXPECT_TRUE(run(diskmgr::commands::sortCommand)) << c.key;
        EXPECT_EQ(names(), c.order) << c.key;
        EXPECT_EQ(screenText(3, 70, 7), "Sorting");
        EXPECT_EQ(attrAt(3, 70), 0xF0);  // black on light grey, blinking
        // Unlike while the question stands, the screen cursor has now left row 7, column 26.
        EXPECT_EQ(support::cursor().row, 4);
        EXPECT_EQ(support::cursor().column, 1);
        EXPECT_EQ(dos::textAttribute(), 0x07);
    }

    reboot();
    setFiles(files);
    // Yellow on blue beforehand, so the final 0x07 shows that the command sets the colour on the
    // Esc path too.
    dos::setTextColor(14, 1);
    host.key(keys::character('q')).key(keys::escape);
    EXPECT_TRUE(run(diskmgr::commands::sortCommand));
    EXPECT_EQ(names(), (std::vector<std::string>{"B.Z", "A.Y", "C.X"}));
    // "letter)" fills columns 63 to 69, and the seven blanks cover the place of "Sorting".
    EXPECT_EQ(screenText(3, 63, 14), "letter)       ");  // no "Sorting"
    EXPECT_EQ(dos::textAttribute(), 0x07);
}

TEST_F(Sort, F6SortsTheColumnAndTheCursorKeepsItsRow) {
    makeFile("BIG.TXT", 3000);
    makeFile("SMALL.TXT", 10);
    makeFile("MIDDLE.TXT", 200);
    host.key(keys::down)
        .key(keys::f(6))
        .noKey()
        .then([] { EXPECT_EQ(screenText(3, 25, 13), "Select Field:"); })
        .key(keys::character('s'))
        .noKey()
        .then([] {
            // Ascending by size: 10, 200, 3000 bytes.
            EXPECT_EQ(fileNameShown(5), "SMALL.TXT");
            EXPECT_EQ(fileNameShown(6), "MIDDLE.TXT");
            EXPECT_EQ(fileNameShown(7), "BIG.TXT");
            EXPECT_EQ(screenText(3, 21, 60), std::string(60, ' '));
            // The cursor is tied to the row and not to a file: it stays on row 6, which now shows
            // MIDDLE.TXT.
            EXPECT_EQ(ui::keys.keyCursorRow, 6);
            EXPECT_EQ(ui::keys.keyCursorColumn, 26);
        })
        .key(keys::f(6))
        .key(keys::escape)
        .noKey()
        .then([] { EXPECT_EQ(fileNameShown(5), "SMALL.TXT"); });
    // The keys and checks above are only queued until this call runs them.
    EXPECT_FALSE(runDiskManager());
}

}  // namespace
