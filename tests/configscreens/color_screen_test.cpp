// The colour choice screen: the colour table as console output, the slot
// names in their own colours, and the colour number entry.

#include "configscreens/color_screen.h"

#include <gtest/gtest.h>

#include <optional>

#include "config_screens_fixture.h"
#include "configscreens/color_number.h"
#include "configscreens/config_screen.h"
#include "dos/bios_calls.h"

namespace configscreens_test {
namespace {

using configscreens::colorScreen;
using configscreens::configScreen;
using configscreens::runColorScreen;
using support::attrAt;
using support::screenText;

// The tests on this fixture run with a colour monitor, which is set only after the base class has
// prepared the machine.
class ColorScreen : public ConfigScreens {
  protected:
    void SetUp() override {
        ConfigScreens::SetUp();
        colourMonitor();
    }
    int16_t slot(int n) const { return cfg().colorSlots[n]; }
};

TEST_F(ColorScreen, Layout) {
    // Keys are queued first and consumed inside run(), so the checks below see the screen as F10
    // left it.
    host.key(f(10));
    EXPECT_TRUE(run(runColorScreen));
    const auto& a = attrs();
    EXPECT_EQ(screenText(1, 28, 21), "COLOR  CHOICE  SCREEN");
    EXPECT_EQ(screenText(4, 1, 79), std::string(79, ' '));
    EXPECT_EQ(attrAt(4, 1), a.headingsAttr);
    EXPECT_EQ(attrAt(4, 79), a.headingsAttr);
    EXPECT_NE(attrAt(4, 80), a.headingsAttr) << "the bar is 79 columns";
    EXPECT_EQ(screenText(25, 1, 72), std::string(72, ' ')) << "only F10 on the key bar";
    EXPECT_EQ(screenText(25, 73, 8), "F10:EXit");

    // The table: five entries a row, each in its own colour on black.
    EXPECT_EQ(screenText(5),
              " 1 Blue         2 Green        3 Cyan         4 Red          "
              "5 Magenta          ");
    EXPECT_EQ(screenText(6, 46, 15), " 9 Lt Blue     ");
    EXPECT_EQ(screenText(6, 61, 11), " 10 Lt Gren");
    EXPECT_EQ(screenText(7, 1, 11), " 11 Lt Cyan");
    EXPECT_EQ(screenText(7, 61, 11), " 15 Hi Lite");
    const int starts[] = {1, 16, 31, 46, 61};
    // Number n stands in row 5 + (n - 1) / 5, and the + 1 skips the blank before it. For 9 that is
    // row 6 and the fourth start, column 46 + 1 = 47, where the attribute must be 9 itself.
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(attrAt(5 + (n - 1) / 5, starts[(n - 1) % 5] + 1), n) << n;

    const std::pair<std::string, int> slots[] = {
        {"Primary Title", a.primaryTitleAttr}, {"Second Title", a.secondTitleAttr},
        {"Third Title", a.thirdTitleAttr},     {"Menus", a.menusAttr},
        {"Phone Menu", a.phoneMenuAttr},       {"Time and Date", a.timeDateAttr},
        {"Instructions", a.instructionsAttr},  {"Headings", a.headingsAttr},
    };
    // Slot i has row 10 + i, so Headings, slot 7, is in row 17. The names are compared with the
    // derived attributes, not with the raw slot numbers.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(screenText(10 + i, 6, static_cast<int>(slots[i].first.size())), slots[i].first);
        EXPECT_EQ(attrAt(10 + i, 6), slots[i].second) << slots[i].first;
    }
    EXPECT_EQ(attrAt(17, 6), 0x20) << "Headings: black on the chosen green";
    EXPECT_EQ(screenText(10, 41, 33), "To change the color of any of the");
    EXPECT_EQ(screenText(12, 41, 33), "curser to the appropriate line   ");
    EXPECT_EQ(screenText(14, 41, 33), "shown above and press return.    ");
    EXPECT_EQ(attrAt(14, 41), a.instructionsAttr);
}

TEST_F(ColorScreen, SevenOnMenusRedrawsItInWhite) {
    // Three Downs lead from slot 0 to slot 3, Menus. noKey() lets the program poll once in vain
    // before the check in then() looks at the typed digit.
    host.key(down).key(down).key(down).key(character('7')).noKey().then([] {
        EXPECT_EQ(screenText(3, 35, 7), "Menus: ");
        EXPECT_EQ(screenText(3, 48, 2), "7 ");
    });
    host.key(enter).noKey().then([this] {
        EXPECT_EQ(slot(3), 7);
        EXPECT_EQ(attrs().menusAttr, 7);
        EXPECT_EQ(attrAt(13, 6), 7) << "Menus redrawn at once";
        // The entry line is blank again once the number is taken.
        EXPECT_EQ(screenText(3, 21, 59), std::string(59, ' '));
        EXPECT_EQ(colorScreen.selectedSlot, 3);
        // Slot 3 is in row 10 + 3 = 13, and the cursor waits two columns left of the name.
        EXPECT_EQ(support::cursor().row, 13);
        EXPECT_EQ(support::cursor().column, 4);
        EXPECT_EQ(configScreen.configChanged, 1);
    });
    host.key(f(10));
    EXPECT_TRUE(run(runColorScreen));
}

struct Entry {
    std::string typed;
    int16_t stored;  // the slot's number afterwards; it starts at 9
};

TEST_F(ColorScreen, EnteredNumbers) {
    // The number is rounded first, halves upwards, and then has to be 1 to 15: 15.49 gives 15, but
    // 15.5 becomes 16 and leaves the slot alone. 2.5 gives 3, which rounding to even would not.
    // Reading stops at the first character that does not fit, so 12abc is 12.
    const Entry entries[] = {
        {"0", 9},      {"16", 9},   {"99", 9},   {"abc", 9},
        {"12abc", 12}, {"15.5", 9}, {"0.3", 9},  {" 2.5", 3},
        {"-4", 9},     {"+4", 4},   {"15.7", 9}, {"15.49", 15},
        {"1.50", 2},   {"7.", 7},   {".6", 1},   {"99999999999999999999", 9},
    };
    for (const auto& e : entries) {
        config::configuration.colorSlots[0] = 9;
        // The rows share one machine, so the flag is cleared for each; otherwise a change made by
        // an earlier row would still count. No row enters a 9, so a slot that still holds 9 means
        // nothing was stored.
        configScreen.configChanged = 0;
        host.type(e.typed).key(enter).key(f(10));
        EXPECT_TRUE(run(runColorScreen));
        EXPECT_EQ(slot(0), e.stored) << '"' << e.typed << '"';
        EXPECT_EQ(configScreen.configChanged, e.stored != 9 ? 1 : 0) << '"' << e.typed << '"';
    }
    EXPECT_EQ(host.beeps(), 0) << "no entry is reported";
}

TEST_F(ColorScreen, EscStoresTheNumberLikeEnter) {
    // End selects slot 7, where 9 becomes the background 0x90. Esc does not cancel here, unlike in
    // the title and label fields of the configuration screen.
    host.key(end).type("9").key(escape).key(f(10));
    EXPECT_TRUE(run(runColorScreen));
    EXPECT_EQ(slot(7), 9);
    EXPECT_EQ(attrs().headingsAttr, 0x90);
}

TEST_F(ColorScreen, SelectionStopsAtTheEnds) {
    host.key(up).then([] { EXPECT_EQ(colorScreen.selectedSlot, 0); });
    // Down on the last slot stays there instead of wrapping to the first: slot 7, row 10 + 7 = 17.
    host.key(end).key(down).noKey().then([] {
        EXPECT_EQ(colorScreen.selectedSlot, 7);
        EXPECT_EQ(support::cursor().row, 17);
    });
    host.key(home).noKey().then([] { EXPECT_EQ(support::cursor().row, 10); });
    // Keys without a meaning: ignored, no beep.
    host.key(enter).key(escape).key(f(2)).key(backspace).then([this] {
        EXPECT_EQ(colorScreen.selectedSlot, 0);
        EXPECT_EQ(host.beeps(), 0);
        EXPECT_EQ(configScreen.configChanged, 0);
    });
    host.key(f(10));
    EXPECT_TRUE(run(runColorScreen));
}

TEST_F(ColorScreen, F10LeavesConsoleOutputInTheInstructionsColour) {
    // Six Downs reach slot 6, Instructions. The 5 stored there must be the console's text
    // attribute after the screen has been left.
    host.key(down).key(down).key(down).key(down).key(down).key(down).type("5").key(enter);
    host.key(f(10));
    EXPECT_TRUE(run(runColorScreen));
    EXPECT_EQ(dos::textAttribute(), 0x05);
}

// Calls the number reader directly, without a machine or a screen; an empty optional means that
// the slot keeps its old number.
TEST(ColorNumber, FormsTheReaderTakes) {
    // Exponents are not read: 1e3 stops at the e and gives 1, not 1000. Blanks are skipped only in
    // front, so 3 4 is 3. The range applies after rounding, which is why 0.5 passes as 1 and 0.49
    // does not.
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-0.7", std::nullopt},
        {"-0", std::nullopt},
        {"0.0001", std::nullopt},
        {"0.49", std::nullopt},
        {"0.5", 1},
        {"007", 7},
        {"1e3", 1},
        {"&H0F", std::nullopt},
        {"15.9999", std::nullopt},
        {"15.5", std::nullopt},
        {"  +15", 15},
        {"3 4", 3},
        {"16.0", std::nullopt},
        {"15.", 15},
        {".", std::nullopt},
        {"+.", std::nullopt},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(configscreens::colorNumberOf(text), number) << '"' << text << '"';
}

}  // namespace
}  // namespace configscreens_test
