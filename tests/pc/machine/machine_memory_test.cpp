// The machine's memory, ports and vectors, without BIOS or DOS.

#include <gtest/gtest.h>

#include <iterator>

#include "pc/headless/headless_host.h"
#include "pc/machine/machine.h"

namespace {

using pc::Machine;
namespace layout = pc::layout;

class MachineTest : public ::testing::Test {
  protected:
    pc::headless::HeadlessHost host;
};

TEST_F(MachineTest, StartsWithTheBiosDataOfItsAdapter) {
    struct Case {
        bool monochrome;
        uint16_t equipmentMode, basePort, segment;
        uint8_t videoMode;
    };
    for (Case c : {Case{false, 0x20, 0x3D4, 0xB800, 3}, Case{true, 0x30, 0x3B4, 0xB000, 7}}) {
        Machine m(host, c.monochrome);
        SCOPED_TRACE(c.monochrome ? "monochrome" : "colour");
        EXPECT_EQ(m.peekWord(layout::biosDataSegment, layout::equipmentWord) & 0x30,
                  c.equipmentMode);
        EXPECT_EQ(m.peekWord(layout::biosDataSegment, layout::crtBasePortWord), c.basePort);
        EXPECT_EQ(m.peekByte(layout::biosDataSegment, layout::videoModeByte), c.videoMode);
        EXPECT_EQ(m.peekWord(layout::biosDataSegment, layout::videoColumnsWord), 80);
        EXPECT_EQ(m.videoSegment(), c.segment);
        EXPECT_EQ(m.videoMemory(), m.raw(Machine::linear(c.segment, 0)));
        // A blank screen, white on black, and nothing counted as work yet.
        EXPECT_EQ(m.peekWord(c.segment, 0), 0x0720);
        EXPECT_EQ(m.peekWord(c.segment, 3998), 0x0720);
        EXPECT_FALSE(m.takeWork());
    }
}

TEST_F(MachineTest, WordsAreLittleEndianAndAddressesWrapAtOneMegabyte) {
    Machine m(host, false);
    m.pokeWord(0x1000, 0x0010, 0xBEEF);
    EXPECT_EQ(m.peekByte(0x1000, 0x0010), 0xEF);
    EXPECT_EQ(m.peekByte(0x1000, 0x0011), 0xBE);
    // Same linear address from another segment:offset pair.
    EXPECT_EQ(m.peekWord(0x1001, 0x0000), 0xBEEF);
    // FFFF:0010 is linear 100000h, which wraps to 0 as on the 8086.
    m.pokeByte(0xFFFF, 0x0010, 0x5A);
    EXPECT_EQ(m.peekByte(0x0000, 0x0000), 0x5A);
}

TEST_F(MachineTest, TextsInMemory) {
    Machine m(host, false);
    m.writeBytes(0x1000, 0x0200, std::string("AB\0CD", 5));
    EXPECT_EQ(m.readBytes(0x1000, 0x0200, 5), std::string("AB\0CD", 5));
    EXPECT_EQ(m.readText(0x1000, 0x0200), "AB");
    m.writeBytes(0x1000, 0x0300, "LONGTEXT");
    EXPECT_EQ(m.readText(0x1000, 0x0300, 4), "LONG");
}

TEST_F(MachineTest, OnlyAChangedVideoByteIsWork) {
    Machine m(host, false);
    uint64_t generation = m.videoGeneration();

    m.pokeWord(0xB800, 0, 0x0720);  // what is already there
    EXPECT_FALSE(m.takeWork());
    EXPECT_EQ(m.videoGeneration(), generation);

    m.pokeWord(0x1000, 0, 0x1234);  // ordinary memory
    EXPECT_FALSE(m.takeWork());

    m.pokeWord(0xB000, 0, 0x1234);  // the segment this adapter does not show
    EXPECT_FALSE(m.takeWork());

    m.pokeByte(0xB800, 3999, 0x1F);  // last byte of the screen
    EXPECT_TRUE(m.takeWork());
    EXPECT_FALSE(m.takeWork()) << "the flag is taken once";
    EXPECT_GT(m.videoGeneration(), generation);

    m.pokeByte(0xB800, 4000, 0x1F);  // just past it
    EXPECT_FALSE(m.takeWork());

    m.noteWork();
    EXPECT_TRUE(m.takeWork());
}

// Bytes written in one piece are work exactly when a byte of the screen
// changes; a word or a text that runs past the end of its segment wraps
// within it, as the PC's stores do.
TEST_F(MachineTest, BytesWrittenAtOnceAsOneByOne) {
    Machine m(host, false);
    const uint64_t generation = m.videoGeneration();
    m.writeBytes(0xB800, 3998, std::string("\x20\x07", 2));  // what is already there
    m.writeBytes(0xB7F0, 0, std::string(256, 'x'));          // ends where the screen starts
    m.writeBytes(0xB800, 4000, "just past the screen");
    EXPECT_FALSE(m.takeWork());
    EXPECT_EQ(m.videoGeneration(), generation);
    m.writeBytes(0xB7F0, 250, "0123456789");  // its last four bytes on the screen
    EXPECT_TRUE(m.takeWork());
    EXPECT_EQ(m.readBytes(0xB800, 0, 4), "6789");

    m.writeBytes(0x2000, 0xFFFE, "WRAP");
    EXPECT_EQ(m.readBytes(0x2000, 0xFFFE, 4), "WRAP");
    EXPECT_EQ(m.readBytes(0x2000, 0x0000, 2), "AP");
    EXPECT_EQ(m.peekByte(0x3000, 0x0000), 0) << "nothing past the segment's end";
    m.pokeWord(0x2000, 0xFFFF, 0x4241);
    EXPECT_EQ(m.peekByte(0x2000, 0xFFFF), 0x41);
    EXPECT_EQ(m.peekByte(0x2000, 0x0000), 0x42);
    m.pokeWord(0xB800, 3999, 0x2107);  // half on the screen
    EXPECT_TRUE(m.takeWork());
}

// The stretch of the screen written since it was last taken: every
// changed byte inside it, however it was written; unchanged bytes and
// memory off the screen leave it as it is.
TEST_F(MachineTest, TheVideoChangeSpansEveryChangedByte) {
    struct Case {
        const char* name;
        void (*write)(Machine& m);
        uint16_t first, end;  // 0, 0: none
    };
    const Case cases[] = {
        {"nothing", [](Machine&) {}, 0, 0},
        {"the same word again", [](Machine& m) { m.pokeWord(0xB800, 160, 0x0720); }, 0, 0},
        {"off the screen",
         [](Machine& m) {
             m.pokeWord(0xB000, 10, 0x1234);
             m.writeBytes(0xB800, 4000, "past the end");
         },
         0, 0},
        {"one byte", [](Machine& m) { m.pokeByte(0xB800, 181, 0x1F); }, 181, 182},
        {"one cell", [](Machine& m) { m.pokeWord(0xB800, 180, 0x1F41); }, 180, 182},
        {"two cells far apart",
         [](Machine& m) {
             m.pokeWord(0xB800, 3000, 0x1F41);
             m.pokeWord(0xB800, 20, 0x0742);
         },
         20, 3002},
        {"a text into the screen's start", [](Machine& m) { m.writeBytes(0xB7F0, 254, "ABCD"); }, 0,
         2},
        {"a word half on the screen's end", [](Machine& m) { m.pokeWord(0xB800, 3999, 0x2141); },
         3999, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m(host, false);
        m.takeVideoChange();  // the blank screen it starts with
        c.write(m);
        Machine::VideoChange change = m.takeVideoChange();
        if (c.end == 0) {
            EXPECT_TRUE(change.none());
            continue;
        }
        EXPECT_EQ(change.first, c.first);
        EXPECT_EQ(change.end, c.end);
        EXPECT_TRUE(m.takeVideoChange().none()) << "taken once";
    }
}

TEST_F(MachineTest, RetraceBitTogglesOnBothStatusPorts) {
    Machine m(host, false);
    uint8_t first = m.inPort(0x3DA) & 1;
    EXPECT_EQ(m.inPort(0x3DA) & 1, first ^ 1);
    EXPECT_EQ(m.inPort(0x3BA) & 1, first);
    EXPECT_EQ(m.inPort(0x3D4), 0xFF) << "ports that are not there read as FFh";
    m.outPort(0x3D4, 0x0A);  // accepted and ignored
}

TEST_F(MachineTest, InterruptVectorsHoldReplaceableHandlers) {
    Machine m(host, false);
    pc::CpuRegisters r;
    r.ax = 0x1234;
    m.interrupt(0x60, r);  // no handler: returns at once
    EXPECT_EQ(r.ax, 0x1234);

    std::vector<std::string> calls;
    m.setVector(0x60, [&](pc::CpuRegisters& regs) {
        calls.push_back("first");
        regs.ax = 1;
        // Replacing its own vector while it runs must be safe.
        m.setVector(0x60, [&](pc::CpuRegisters& again) {
            calls.push_back("second");
            again.ax = 2;
        });
    });
    pc::InterruptHandler saved = m.vector(0x60);
    m.interrupt(0x60, r);
    EXPECT_EQ(r.ax, 1);
    m.interrupt(0x60, r);
    EXPECT_EQ(r.ax, 2);
    m.setVector(0x60, saved);  // put the saved one back
    m.interrupt(0x60, r);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

// A service of the PC's own is its vector's handler as a program sees it:
// one saved, replaced and put back goes on serving the machine it runs on.
TEST_F(MachineTest, AServiceIsTheHandlerAProgramSavesAndPutsBack) {
    Machine m(host, false);
    m.setService(0x61, [](Machine& on, pc::CpuRegisters& regs) { regs.ax = on.peekWord(0, 0); });
    m.pokeWord(0, 0, 0x0BEE);
    pc::CpuRegisters r;
    m.interrupt(0x61, r);
    EXPECT_EQ(r.ax, 0x0BEE);

    pc::InterruptHandler saved = m.vector(0x61);
    ASSERT_TRUE(saved);
    m.setVector(0x61, [&](pc::CpuRegisters& regs) {
        regs.ax = 0;
        saved(regs);  // chained to the service
        regs.ax = static_cast<uint16_t>(regs.ax + 1);
    });
    m.interrupt(0x61, r);
    EXPECT_EQ(r.ax, 0x0BEF);
    m.setVector(0x61, saved);
    m.interrupt(0x61, r);
    EXPECT_EQ(r.ax, 0x0BEE);
    m.setService(0x61, nullptr);
    EXPECT_FALSE(m.vector(0x61));
    r.ax = 7;
    m.interrupt(0x61, r);
    EXPECT_EQ(r.ax, 7) << "an empty vector returns at once";
}

template <uint16_t N>
void answerWith(Machine&, pc::CpuRegisters& r) {
    r.ax = N;
}

// More kinds of service than the machine keeps places for: each vector
// still answers with its own.
TEST_F(MachineTest, EveryServiceAnswersHoweverManyKinds) {
    Machine m(host, false);
    const Machine::Service services[] = {
        answerWith<0>, answerWith<1>, answerWith<2>, answerWith<3>, answerWith<4>,  answerWith<5>,
        answerWith<6>, answerWith<7>, answerWith<8>, answerWith<9>, answerWith<10>, answerWith<11>};
    for (uint8_t i = 0; i < std::size(services); ++i) m.setService(0x60 + i, services[i]);
    m.setService(0x70, answerWith<3>);  // a kind set before
    for (uint8_t i = 0; i < std::size(services); ++i) {
        pc::CpuRegisters r;
        m.interrupt(0x60 + i, r);
        EXPECT_EQ(r.ax, i);
    }
    pc::CpuRegisters r;
    m.interrupt(0x70, r);
    EXPECT_EQ(r.ax, 3);
}

TEST(CpuRegistersTest, ByteHalvesAndFailure) {
    pc::CpuRegisters r;
    r.ax = 0x1234;
    r.setAh(0xAB);
    EXPECT_EQ(r.ax, 0xAB34);
    r.setAl(0xCD);
    EXPECT_EQ(r.ax, 0xABCD);
    EXPECT_EQ(r.ah(), 0xAB);
    EXPECT_EQ(r.al(), 0xCD);
    r.setDh(1);
    r.setDl(2);
    EXPECT_EQ(r.dx, 0x0102);
    r.fail(5);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 5);
}

}  // namespace
