/*
 * Checks how the stored monitor type and the eight colour slots become screen attributes. The
 * tests write straight into the global configuration, call applyMonitorType() or
 * deriveColorAttributes(), and read the result from the global screenAttributes. The type picks
 * the mode and the cursor; through applyMonitorType() only type C lets the slots decide the
 * colours, while the other types get fixed values. Because this state is global, some tests first
 * store a value that cannot be the right answer, so that a leftover does not pass for a result.
 */
#include <gtest/gtest.h>

#include "config/configuration.h"
#include "support/headless_machine.h"

namespace {

using config::configuration;
using config::screenAttributes;

struct MonitorCase {
    std::string type;
    int mode;
    int bottomLine;
};

class Attributes : public support::HeadlessMachine {};

TEST_F(Attributes, MonitorTypeSetsModeAndCursor) {
    const MonitorCase cases[] = {
        {"C", 0, 7},
        {"B", 2, 7},
        {"M", 1, 13},
        // Any other byte is monochrome, lower case included.
        {"c", 1, 13},
        {"b", 1, 13},
        {" ", 1, 13},
        {std::string(1, '\0'), 1, 13},
        {"\xFF", 1, 13},
    };
    for (const auto& c : cases) {
        screenAttributes = {};
        // The right mode for type C is 0, so a zeroed field would prove nothing; -1 shows that the
        // call wrote it.
        screenAttributes.monitorMode = -1;
        screenAttributes.cursorBottomLine = -1;
        configuration.monitorType = c.type;
        config::applyMonitorType();
        EXPECT_EQ(screenAttributes.monitorMode, c.mode) << "type " << int(uint8_t(c.type[0]));
        EXPECT_EQ(screenAttributes.cursorBottomLine, c.bottomLine)
            << "type " << int(uint8_t(c.type[0]));
    }
}

TEST_F(Attributes, ColourRuleMovesBitFourToBlink) {
    // Each slot 0-6 feeds its own attribute; slot 7 is a background.
    configuration.colorSlots = {3, 4 + 16, 15, 31, 0, 16, 12, 2};
    // Slot 1 holds 20: the low four bits give 4 and bit 4 becomes 0x80, together 0x84. Slot 7
    // holds 2, which moves to the high half as 0x20.
    configuration.monitorType = "C";
    screenAttributes.noticeAttr = 0;
    config::applyMonitorType();
    const auto& a = screenAttributes;
    EXPECT_EQ(a.primaryTitleAttr, 0x03);
    EXPECT_EQ(a.secondTitleAttr, 0x84);  // red, blinking
    EXPECT_EQ(a.thirdTitleAttr, 0x0F);
    EXPECT_EQ(a.menusAttr, 0x8F);  // white, blinking
    EXPECT_EQ(a.phoneMenuAttr, 0x00);
    EXPECT_EQ(a.timeDateAttr, 0x80);  // black, blinking
    EXPECT_EQ(a.instructionsAttr, 0x0C);
    EXPECT_EQ(a.headingsAttr, 0x20);  // black on green
    EXPECT_EQ(a.noticeAttr, 15);
}

// Code 17 is 0x11: as a foreground it is 1 plus blink, 0x81; as a background only the low four
// bits move up, giving 0x10.
struct SlotCase {
    int16_t code;
    int foreground;  // as slots 0-6
    int background;  // as slot 7
};

TEST_F(Attributes, ColourRuleKeepsOnlyTheBitsThatCount) {
    // Codes outside 0-16 come from a damaged file; the rule masks them.
    const SlotCase cases[] = {
        {0, 0x00, 0x00},  {7, 0x07, 0x70},   {15, 0x0F, 0xF0},     {16, 0x80, 0x00},
        {17, 0x81, 0x10}, {32, 0x00, 0x00},  {47, 0x0F, 0xF0},     {255, 0x8F, 0xF0},
        {-1, 0x8F, 0xF0}, {-16, 0x80, 0x00}, {-32768, 0x00, 0x00}, {32767, 0x8F, 0xF0},
    };
    for (const auto& c : cases) {
        configuration.colorSlots.fill(c.code);
        config::deriveColorAttributes();
        EXPECT_EQ(screenAttributes.primaryTitleAttr, c.foreground) << "code " << c.code;
        EXPECT_EQ(screenAttributes.instructionsAttr, c.foreground) << "code " << c.code;
        EXPECT_EQ(screenAttributes.headingsAttr, c.background) << "code " << c.code;
    }
}

TEST_F(Attributes, MonochromeAndBlackAndWhiteIgnoreTheColours) {
    for (const char* type : {"M", "B", "x"}) {
        // Under the colour rule slot 6 would give 0x84 and slot 7 would give 0x90, so 7 and 0x70
        // show that the slots had no effect.
        configuration.colorSlots = {1, 2, 3, 4, 5, 6, 20, 9};
        configuration.monitorType = type;
        screenAttributes.noticeAttr = 0;
        config::applyMonitorType();
        const auto& a = screenAttributes;
        for (int attr : {a.primaryTitleAttr, a.secondTitleAttr, a.thirdTitleAttr, a.menusAttr,
                         a.phoneMenuAttr, a.timeDateAttr, a.instructionsAttr})
            EXPECT_EQ(attr, 7) << "type " << type;
        EXPECT_EQ(a.headingsAttr, 0x70) << "type " << type;
        EXPECT_EQ(a.noticeAttr, 15) << "type " << type;
    }
    // Black and white keeps the colour adapter's cursor.
    configuration.monitorType = "B";
    config::applyMonitorType();
    EXPECT_EQ(screenAttributes.cursorBottomLine, 7);
}

TEST_F(Attributes, ColourRuleAppliesWhateverTheMode) {
    // The colour choice screen shows the colours even on a monochrome setting.
    configuration.monitorType = "M";
    configuration.colorSlots = {10, 10, 10, 10, 10, 10, 10, 4};
    config::applyMonitorType();
    // Must come second: applyMonitorType() has just set mode 1 and the monochrome attributes, and
    // this call replaces the attributes but leaves the mode.
    config::deriveColorAttributes();
    EXPECT_EQ(screenAttributes.monitorMode, 1);
    EXPECT_EQ(screenAttributes.menusAttr, 0x0A);
    EXPECT_EQ(screenAttributes.headingsAttr, 0x40);
}

}  // namespace
