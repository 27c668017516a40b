// The start-up memory limit and the launch of a child program: the memory
// block, the EXEC parameter block, the status, and a real copy through the
// command processor.

#include "dos/launch.h"

#include <string>

#include "dos/dos_test_support.h"
#include "pc/kernel/process/process.h"

namespace {

// Checks how the program limits its own memory at the start and then runs a child program. The
// start-up check moves the memory top recorded in the PSP down to the limit; a launch then resizes
// the block to match and calls EXEC, so the tests call checkMemoryAtStart before they launch. The
// spy records the resize (4Ah) and EXEC (4Bh) calls and can answer them itself, which shows what
// DOS was handed and in which cases EXEC is not reached.
constexpr uint16_t psp = pc::layout::pspSegment;
// Segments count paragraphs of 16 bytes, so 0x2000 of them are 128 KiB, measured from the PSP.
constexpr uint16_t limit = psp + 0x2000;
const std::string memoryMessage = "Unable to process - Not enouph memory \x07\x0A\x0D";

class Launch : public dostest::DosLayer {
  protected:
    // Offset 2 of a PSP holds the segment just past the program's memory.
    static uint16_t memoryTop() { return pc::machine().peekWord(psp, 2); }
    // A machine whose conventional memory ends at `segment`.
    static void setMemoryTop(uint16_t segment) {
        pc::kernel::process::limitConventionalMemory(segment);
    }

    // What reached DOS function 09h, up to its "$".
    std::string writtenText() const {
        std::string text;
        for (const auto& call : spy->callsOf(0x09)) {
            // The spy keeps registers, not memory, so the text is read when this is called and
            // must still stand where DS:DX pointed. Without a "$" all 200 bytes are kept.
            std::string bytes = pc::machine().readBytes(call.in.ds, call.in.dx, 200);
            text += bytes.substr(0, bytes.find('$'));
        }
        return text;
    }

    int16_t launch(std::string program, std::string tail) {
        std::string first, second;
        int16_t status = 0;
        // The status comes back through the last argument; the two empty strings are the texts for
        // the FCBs.
        dos::runProgram(program, tail, first, second, status);
        return status;
    }

    // Builds a command tail as DOS lays it out: a count byte, the text, then a carriage return
    // that the count leaves out. A text of 17 characters gets the count 0x11.
    static std::string dosTail(const std::string& text) {
        return static_cast<char>(text.size()) + text + '\r';
    }
};

// A top at or above the limit is brought down to it without a message. One paragraph less leaves
// the top as it was and writes the message; the PSP segment is saved in both cases.
TEST_F(Launch, MemoryLimitIsSetFromExactly128KiBOn) {
    const struct {
        uint16_t top;
        uint16_t topAfter;
        bool message;
    } cases[] = {
        {pc::layout::memoryTopSegment, limit, false},
        {static_cast<uint16_t>(limit + 1), limit, false},
        {limit, limit, false},
        {static_cast<uint16_t>(limit - 1), static_cast<uint16_t>(limit - 1), true},
        {static_cast<uint16_t>(psp + 0x100), static_cast<uint16_t>(psp + 0x100), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "memory top " << c.top);
        spy->calls.clear();
        // Cleared in each round, so that the PSP segment found there later was written by this
        // round's check.
        pc::machine().pokeWord(0, 0x04F2, 0);
        setMemoryTop(c.top);
        dos::checkMemoryAtStart();
        EXPECT_EQ(dos::savedPspSegment(), psp);
        EXPECT_EQ(pc::machine().peekWord(0, 0x04F2), psp);
        EXPECT_EQ(memoryTop(), c.topAfter);
        EXPECT_EQ(writtenText(), c.message ? memoryMessage : "");
    }
}

TEST_F(Launch, MissingProgramFailsWithTheBlockAlreadyReduced) {
    dos::checkMemoryAtStart();
    // 258 is 256 + 2, file not found from EXEC.
    EXPECT_EQ(launch(std::string("\\NOSUCH.EXE") + '\0', dosTail("")), 258);

    const auto resizes = spy->callsOf(0x4A);
    ASSERT_EQ(resizes.size(), 1u);
    EXPECT_EQ(resizes[0].in.es, psp);
    EXPECT_EQ(resizes[0].in.bx, 0x2000);
    EXPECT_FALSE(resizes[0].out.carry) << "the kernel refused the resize";
    EXPECT_EQ(spy->callsOf(0x4B).size(), 1u);
    EXPECT_EQ(host.suspends(), 0);
}

TEST_F(Launch, CopiesThroughTheCommandProcessor) {
    support::writeHostFile(dir / "A", "copied bytes\r\n");
    dos::checkMemoryAtStart();
    EXPECT_EQ(launch(std::string("\\command.com") + '\0', dosTail(" /c copy A B >nul")), 0);
    EXPECT_EQ(support::readHostFile(dir / "B"), "copied bytes\r\n");
    EXPECT_EQ(support::readHostFile(dir / "A"), "copied bytes\r\n");

    // A second launch finds the block already at its size.
    EXPECT_EQ(launch(std::string("\\command.com") + '\0', dosTail(" /c copy A C >nul")), 0);
    EXPECT_EQ(support::readHostFile(dir / "C"), "copied bytes\r\n");
    // Covers the resizes of both launches: each asks for the full 0x2000 paragraphs, also when the
    // block already has that size.
    for (const auto& resize : spy->callsOf(0x4A)) EXPECT_EQ(resize.in.bx, 0x2000);
}

TEST_F(Launch, HandsDosTheParameterBlockAndTheTail) {
    dos::checkMemoryAtStart();
    // Filled in while EXEC is being answered, because the parameter block is only sure to be in
    // place during the call. The environment starts at 0xFFFF so that a 0 found later was really
    // read.
    struct Seen {
        std::string path, tail, firstFcb, secondFcb;
        uint16_t environment = 0xFFFF;
    } seen;
    // Reads a far pointer from memory, where the offset word comes first and the segment two bytes
    // after it.
    auto far = [](uint16_t segment, uint16_t at) {
        auto& m = pc::machine();
        return std::pair<uint16_t, uint16_t>(m.peekWord(segment, static_cast<uint16_t>(at + 2)),
                                             m.peekWord(segment, at));
    };
    // Takes the place of EXEC, so no child runs. ES:BX points to the parameter block: the
    // environment at 0, then far pointers to the tail at 2 and to the FCBs at 6 and 10.
    spy->answers[0x4B] = [&](pc::CpuRegisters& r) {
        auto& m = pc::machine();
        EXPECT_EQ(r.al(), 0);
        EXPECT_EQ(r.ds, pc::layout::dataSegment);
        seen.path = m.readText(r.ds, r.dx);
        seen.environment = m.peekWord(r.es, r.bx);
        auto [tailSegment, tailOffset] = far(r.es, static_cast<uint16_t>(r.bx + 2));
        const uint8_t count = m.peekByte(tailSegment, tailOffset);
        // The two extra bytes are the count itself and the closing carriage return.
        seen.tail = m.readBytes(tailSegment, tailOffset, count + 2u);
        auto [fcb1Segment, fcb1Offset] = far(r.es, static_cast<uint16_t>(r.bx + 6));
        auto [fcb2Segment, fcb2Offset] = far(r.es, static_cast<uint16_t>(r.bx + 10));
        seen.firstFcb = m.readText(fcb1Segment, fcb1Offset);
        seen.secondFcb = m.readText(fcb2Segment, fcb2Offset);
    };

    // Texts of an earlier launch must not show through shorter ones.
    std::string stale = "STALE TEXT", staleToo = "STALE TEXT";
    std::string longTail = dosTail(" /c copy C:\\A\\LONGNAME.TXT C:\\B\\LONGNAME.TXT >nul");
    std::string longProgram = std::string("\\command.com") + '\0';
    int16_t earlier = 0;
    dos::runProgram(longProgram, longTail, stale, staleToo, earlier);
    ASSERT_EQ(earlier, 0);

    std::string program = std::string("\\command.com") + '\0';
    std::string tail = dosTail(" /c copy A B >nul");
    std::string first = "FIRST", second;
    // A value no outcome here gives, so that the 0 checked below must have been stored by the
    // launch.
    int16_t status = 77;
    dos::runProgram(program, tail, first, second, status);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(seen.path, "\\command.com");
    // Environment segment 0 makes DOS give the child a copy of the parent's environment.
    EXPECT_EQ(seen.environment, 0);
    EXPECT_EQ(seen.tail, "\x11 /c copy A B >nul\r");
    EXPECT_EQ(seen.firstFcb, "FIRST");
    EXPECT_EQ(seen.secondFcb, "");
}

TEST_F(Launch, FailuresGiveTheirStatusAndNothingElseRuns) {
    dos::checkMemoryAtStart();
    const std::string program = std::string("\\command.com") + '\0';

    spy->fail(0x4A, 8);
    // The same DOS error 8 gives a different status at each step: the bare 8 when the resize
    // fails, 256 + 8 = 264 when EXEC does.
    EXPECT_EQ(launch(program, dosTail(" /c copy A B >nul")), 8);
    EXPECT_TRUE(spy->callsOf(0x4B).empty());

    spy->answers.clear();
    spy->fail(0x4B, 8);
    EXPECT_EQ(launch(program, dosTail(" /c copy A B >nul")), 264);

    // A tail longer than DOS takes is refused rather than cut into another command.
    spy->answers.clear();
    // The launch before this one did reach EXEC, and its call would spoil the check that this one
    // does not.
    spy->calls.clear();
    // 9 + 120 + 7 = 136 characters, more than the 128 bytes a PSP has for the tail with its count
    // and carriage return.
    const std::string longTail = " /c copy " + std::string(120, 'X') + " B >nul";
    EXPECT_EQ(launch(program, dosTail(longTail)), 267);  // invalid format (11)
    EXPECT_TRUE(spy->callsOf(0x4B).empty());
    EXPECT_EQ(host.beeps(), 0);
}

TEST_F(Launch, TooLittleMemoryResizesToThePresentSize) {
    setMemoryTop(static_cast<uint16_t>(limit - 0x10));
    dos::checkMemoryAtStart();
    launch(std::string("\\NOSUCH.EXE") + '\0', dosTail(""));
    const auto resizes = spy->callsOf(0x4A);
    ASSERT_EQ(resizes.size(), 1u);
    // The block runs from the PSP to the present top, 0x10 paragraphs short of the limit, so the
    // launch asks for 0x1FF0 and does not try to grow it.
    EXPECT_EQ(resizes[0].in.bx, 0x2000 - 0x10);
}

}  // namespace
