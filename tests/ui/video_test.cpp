// writeText: straight into the active video memory, cell after cell.

#include "ui/video.h"

#include "support/headless_machine.h"

namespace {

using support::attrAt;
using support::screenText;

class VideoTest : public support::HeadlessMachine {};

TEST_F(VideoTest, EmptyTextChangesNothing) {
    pc::machine().takeWork();
    uint64_t generation = pc::machine().videoGeneration();
    ui::writeText("", 1, 1, 0x4F);
    EXPECT_EQ(pc::machine().videoGeneration(), generation);
    EXPECT_EQ(attrAt(1, 1), 0x07);
    EXPECT_FALSE(pc::machine().takeWork());
}

TEST_F(VideoTest, TextPastColumn80RunsOnInTheNextRow) {
    ui::writeText("0123456789", 5, 75, 0x1E);
    EXPECT_EQ(screenText(5, 75, 6), "012345");
    EXPECT_EQ(screenText(6, 1, 5), "6789 ");
    EXPECT_EQ(attrAt(6, 4), 0x1E);
    EXPECT_EQ(attrAt(6, 5), 0x07);
    EXPECT_EQ(screenText(5, 74, 1), " ");
}

TEST_F(VideoTest, CharactersAndAttributeAsGivenWithoutMovingTheCursor) {
    support::CursorInfo before = support::cursor();
    ui::writeText(std::string("\x01\xC9\xFF\"", 4), 25, 77, 0x1F0);  // only the low 8 bits count
    EXPECT_EQ(screenText(25, 77, 4), std::string("\x01\xC9\xFF\"", 4));
    EXPECT_EQ(attrAt(25, 77), 0xF0);
    EXPECT_EQ(attrAt(25, 80), 0xF0);
    EXPECT_EQ(support::cursor().row, before.row);
    EXPECT_EQ(support::cursor().column, before.column);
}

TEST_F(VideoTest, MonochromeGoesToSegmentB000) {
    reboot(true);
    ui::writeText("Mono", 2, 3, 0x70);
    auto& m = pc::machine();
    EXPECT_EQ(m.readBytes(0xB000, 2 * 80 + 2 * 2, 8), std::string("M\x70o\x70n\x70o\x70"));
    EXPECT_EQ(m.peekWord(0xB800, 2 * 80 + 2 * 2), 0) << "the colour segment is untouched";
}

TEST_F(VideoTest, SegmentFollowsTheEquipmentWord) {
    // The program reads the adapter from the BIOS data area, not from the
    // machine: bits 4-5 both set mean monochrome, anything else colour.
    auto& m = pc::machine();
    m.pokeWord(0x40, 0x10, static_cast<uint16_t>((m.peekWord(0x40, 0x10) & ~0x30) | 0x30));
    ui::writeText("B", 1, 1, 0x07);
    EXPECT_EQ(m.peekByte(0xB000, 0), 'B');
    m.pokeWord(0x40, 0x10, static_cast<uint16_t>((m.peekWord(0x40, 0x10) & ~0x30) | 0x10));
    ui::writeText("8", 1, 1, 0x07);
    EXPECT_EQ(m.peekByte(0xB800, 0), '8');
}

TEST_F(VideoTest, EachCellWaitsForARetraceOnTheAdaptersStatusPort) {
    // The machine's status ports toggle their retrace bit on every read. A
    // store waits out the current retrace and catches the start of the next,
    // so after writeText the bit stands at 1 and the next read gives 0.
    for (bool monochrome : {false, true}) {
        reboot(monochrome);
        auto& m = pc::machine();
        uint16_t port = monochrome ? 0x3BA : 0x3DA;
        ASSERT_EQ(m.peekWord(0x40, 0x63) + 6, port);
        while ((m.inPort(port) & 1) != 0) {
        }  // the bit is now 0
        ui::writeText("x", 1, 1, 0x07);
        EXPECT_EQ(m.inPort(port) & 1, 0) << "writeText read the status port";
    }
}

TEST_F(VideoTest, StatusPortThatNeverChangesDoesNotHang) {
    pc::machine().pokeWord(0x40, 0x63, 0x2D4);  // no adapter answers at 2DAh
    ui::writeText("still written", 1, 1, 0x07);
    EXPECT_EQ(screenText(1, 1, 13), "still written");
}

}  // namespace
