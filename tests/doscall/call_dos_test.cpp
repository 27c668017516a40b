// The DOS call: which outcomes pass silently, how every other failure is
// shown on row 3 and waited on, and what the caller finds afterwards.

#include "doscall/call_dos.h"

#include <cerrno>
#include <filesystem>
#include <string>

#include "config/configuration.h"
#include "dos/dos_test_support.h"
#include "dos/register_checks.h"
#include "pc/kernel/host/fault_injection.h"
#include "ui/keys.h"

namespace {

// Drives callDos with requests set up in dos::regs and checks the registers, the status and the
// screen afterwards. Failures come from three sources: the spy answering with an error, the kernel
// refusing a real request, and host errors that turn into critical errors. Expected not-found
// outcomes return at once and keep 256 plus the code as their status. Other failures beep, show a
// message on row 3 until a key comes, and leave the bare code. Expectations about the message are
// queued as host steps before the call, since callDos does not return until its key arrives.
constexpr int messageAttr = 0x1E;
// Columns 30 to 80, the part of row 3 that is blanked after the key.
const std::string blanks51(51, ' ');

class CallDos : public dostest::DosLayer {
  protected:
    void SetUp() override {
        dostest::DosLayer::SetUp();
        // Differs from the 0x07 that fillRow3 writes, so the attribute checks can tell the message
        // and its blanks from the filling.
        config::screenAttributes.instructionsAttr = messageAttr;
    }

    // Checks, while the program waits for the key, that `message` stands
    // from row 3, column 30 after one beep; then the key "q" is typed.
    void expectMessageUntilKey(const std::string& message) {
        // Runs later, inside callDos, after this function has returned, so it holds its own copy
        // of the message. The beep count is compared with beepsBefore, which must be set before
        // the call.
        auto shown = [this, message] {
            EXPECT_EQ(support::screenText(3, 30, static_cast<int>(message.size())), message);
            EXPECT_EQ(support::attrAt(3, 30), messageAttr);
            EXPECT_EQ(host.beeps(), beepsBefore + 1);
            ++checksRun;
        };
        // The check runs twice with polls without a key in between. That shows the message stays
        // and the beep is not repeated while the program waits.
        host.then(shown).noKey(2).then(shown).type("q");
    }

    // After the key: row 3 blank from column 30 on, what stood before untouched.
    void expectMessageGone() {
        EXPECT_EQ(checksRun, 2) << "the program did not wait for a key";
        EXPECT_EQ(support::screenText(3, 30, 51), blanks51);
        // The filling had another attribute, so this shows that the blanks reach the last column
        // in the message's colour.
        EXPECT_EQ(support::attrAt(3, 80), messageAttr);
        EXPECT_EQ(support::screenText(3, 1, 29), std::string(29, '#'));
        EXPECT_EQ(ui::keys.keyText, "q");
        EXPECT_EQ(host.beeps(), beepsBefore + 1);
    }

    int checksRun = 0;
    int beepsBefore = 0;
};

// One forced failure: the function number for AH, the DOS error code the spy answers with, and the
// text expected on row 3.
struct Outcome {
    uint8_t function;
    uint16_t code;
    const char* message;  // nullptr: passes without a message
};

// Whether a code is silent depends on the function as well: 18 passes for the searches 4Eh and 4Fh
// but is reported for 3Ah and 41h. Code 32 has no text and is shown by number.
TEST_F(CallDos, ReportsEveryFailureButTheExpectedNotFoundOutcomes) {
    const Outcome outcomes[] = {
        {0x4E, 2, nullptr},
        {0x4E, 3, nullptr},
        {0x4E, 18, nullptr},
        {0x4F, 18, nullptr},
        {0x41, 2, nullptr},
        {0x3B, 3, nullptr},
        {0x3A, 18, "No more files"},
        {0x41, 18, "No more files"},
        {0x56, 17, "Not same device"},
        {0x4E, 5, "Access denied"},
        {0x0E, 15, "Invalid drive was specified"},
        {0x36, 14, "DOS ERROR 14"},
        {0x41, 32, "DOS ERROR 32"},
    };
    for (const auto& outcome : outcomes) {
        SCOPED_TRACE(testing::Message() << "function " << std::hex << int(outcome.function)
                                        << std::dec << ", error " << outcome.code);
        // Drops the failure forced in the round before; without this the answers for earlier
        // functions would stay in force.
        spy->answers.clear();
        ui::keys.keyText.clear();
        checksRun = 0;
        beepsBefore = host.beeps();
        fillRow3();
        spy->fail(outcome.function, outcome.code);
        dos::regs.ah = outcome.function;

        if (outcome.message == nullptr) {
            // An unchanged poll count after the call proves that no key was asked for.
            const int polls = host.polls();
            ASSERT_TRUE(run(doscall::callDos));
            // A silent outcome keeps the offset, so code 18 leaves 274, whereas a reported 17
            // leaves just 17.
            EXPECT_EQ(dos::regs.dosStatus,
                      dos::DosStatus::failed(static_cast<dos::DosError>(outcome.code)));
            EXPECT_EQ(host.beeps(), beepsBefore);
            EXPECT_EQ(host.polls(), polls) << "waited for a key";
            EXPECT_EQ(support::screenText(3), std::string(80, '#'));
        } else {
            expectMessageUntilKey(outcome.message);
            ASSERT_TRUE(run(doscall::callDos));
            expectMessageGone();
            EXPECT_EQ(dos::regs.dosStatus, outcome.code) << "the bare code after the report";
        }
        EXPECT_EQ(dos::regs.ah, outcome.function) << "a failed call wrote ah back";
    }
}

// The text has 41 characters, so from column 30 it ends at 30 + 41 - 1 = 70. While it stands,
// columns 71 to 80 keep their old content; after the key they are blanked too.
TEST_F(CallDos, LongestTextEndsAtColumn70AndIsBlankedCompletely) {
    fillRow3();
    spy->fail(0x3A, 16);
    dos::regs.ah = 0x3A;
    host.then([] {
        EXPECT_EQ(support::screenText(3, 30, 41), "Attempted to remove the current directory");
        EXPECT_EQ(support::screenText(3, 71, 10), std::string(10, '#'));
    });
    host.type("x");
    ASSERT_TRUE(run(doscall::callDos));
    EXPECT_EQ(support::screenText(3, 30, 51), blanks51);
    EXPECT_EQ(dos::regs.dosStatus, 16);
}

TEST_F(CallDos, FindFirstWithoutMatchIsSilentAndLeavesTheFields) {
    dos::blankTransferArea();
    // Function 1Ah sets the transfer area. It comes before the search because DOS writes its find
    // data there.
    dos::regs.ah = 0x1A;
    dos::setDx(dos::place::transferArea);
    ASSERT_TRUE(run(doscall::callDos));
    ASSERT_EQ(dos::regs.dosStatus, 255);

    fillRow3();
    dos::setSearchSpec("NOPE*.XYZ");
    dos::regs.ah = 0x4E;
    dos::setDx(dos::place::searchSpec);
    dos::regs.cl = 0x37;
    // Different values with filled high bytes, so that a field written back or swapped with
    // another would show.
    dos::regs.al = 0x1234;
    dos::regs.bh = 0x2345;
    dos::regs.bl = 0x3456;
    dos::regs.ch = 0x4567;
    dos::regs.es = 0x5678;
    dos::regs.si = 0x6789;
    dos::regs.di = 0x789A;
    const dos::DosRegisters before = dos::regs;

    ASSERT_TRUE(run(doscall::callDos));
    // Either word means nothing was found: 256 + 2 for no such file or 256 + 18 for no more files.
    EXPECT_TRUE(dos::regs.dosStatus == 258 || dos::regs.dosStatus == 274) << dos::regs.dosStatus;
    EXPECT_EQ(host.beeps(), 0);
    EXPECT_EQ(host.polls(), 0);
    EXPECT_EQ(support::screenText(3), std::string(80, '#'));
    dostest::expectSameRegisterFields(dos::regs, before);
}

// The byte registers are held in wider fields. Only their low byte goes to DOS and comes back, and
// the high byte set by the caller survives; each field has its own high byte here so that a mix-up
// would show.
TEST_F(CallDos, SuccessTakesTheKernelsAnswerIntoTheLowBytes) {
    auto& r = dos::regs;
    r.ah = 0x5430;  // get DOS version; the high byte is no part of the function number
    r.al = 0x5500;
    r.bh = 0x5600;
    r.bl = 0x5700;
    r.ch = 0x5800;
    r.cl = 0x5900;
    r.dh = 0x5A00;
    r.dl = 0x5B00;
    ASSERT_TRUE(run(doscall::callDos));

    // The same request straight to the interrupt supplies the expected values, so the test does
    // not depend on a certain DOS version number.
    pc::CpuRegisters direct;
    direct.ax = 0x3000;
    direct.ds = pc::layout::dataSegment;
    pc::machine().interrupt(0x21, direct);
    ASSERT_FALSE(direct.carry);

    EXPECT_EQ(r.dosStatus, 255);
    EXPECT_EQ(static_cast<uint16_t>(r.ah), 0x5400 | direct.ah());
    EXPECT_EQ(static_cast<uint16_t>(r.al), 0x5500 | direct.al());
    EXPECT_EQ(static_cast<uint16_t>(r.bh), 0x5600 | direct.bh());
    EXPECT_EQ(static_cast<uint16_t>(r.bl), 0x5700 | direct.bl());
    EXPECT_EQ(static_cast<uint16_t>(r.ch), 0x5800 | direct.ch());
    EXPECT_EQ(static_cast<uint16_t>(r.cl), 0x5900 | direct.cl());
    EXPECT_EQ(static_cast<uint16_t>(r.dh), 0x5A00 | direct.dh());
    EXPECT_EQ(static_cast<uint16_t>(r.dl), 0x5B00 | direct.dl());
    // SI, DI and ES are full words and are taken over whole, unlike the byte fields above.
    EXPECT_EQ(r.si, direct.si);
    EXPECT_EQ(r.di, direct.di);
    EXPECT_EQ(r.es, direct.es);
    EXPECT_EQ(host.beeps(), 0);
}

TEST_F(CallDos, RemovingADirectoryThatHoldsFilesIsAccessDenied) {
    std::filesystem::create_directory(dir / "FULL");
    support::writeHostFile(dir / "FULL" / "KEEP.TXT", "kept");
    fillRow3();
    dos::regs.ah = 0x3A;
    pathInDx("FULL");

    // This refusal comes from the kernel itself, not from the spy: the directory is not empty.
    expectMessageUntilKey("Access denied");
    ASSERT_TRUE(run(doscall::callDos));
    expectMessageGone();
    EXPECT_EQ(dos::regs.dosStatus, 5);
    EXPECT_EQ(support::readHostFile(dir / "FULL" / "KEEP.TXT"), "kept");
}

// A critical error has a message form of its own, with the number in place of the DOS error text:
// code 2 appears as "DOS 1 ERROR  2", not as "File not found".
TEST_F(CallDos, CriticalErrorsAreReportedWithTheirCodeAndAbandonTheCall) {
    support::writeHostFile(dir / "KEEP.TXT", "kept");
    std::filesystem::create_directory(dir / "EMPTY");
    const struct {
        uint8_t function;
        const char* path;
        int hostError;
        int code;
    } cases[] = {
        {0x41, "KEEP.TXT", EROFS, 0},     // a write-protected disk
        {0x4E, "C:\\*.*", ENOMEDIUM, 2},  // no medium in the drive
        {0x3A, "EMPTY", EIO, 12},         // the disk fails
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        checksRun = 0;
        beepsBefore = host.beeps();
        fillRow3();
        dos::regs.ah = c.function;
        dos::regs.cl = 0x37;
        pathInDx(c.path);
        const dos::DosRegisters before = dos::regs;
        // Set up last, after the files and registers are ready, so that it strikes the DOS call
        // and not the preparation.
        pc::kernel::host::failNextHostOperation(c.hostError, 8);

        expectMessageUntilKey("DOS 1 ERROR  " + std::to_string(c.code));
        ASSERT_TRUE(run(doscall::callDos));
        // Takes the forced failure away again, so that what is left of it cannot disturb the
        // checks that follow.
        pc::kernel::host::failNextHostOperation(0);
        expectMessageGone();
        EXPECT_EQ(dos::regs.dosStatus, c.code);
        // The call was abandoned, so no register values from the kernel reach the caller's fields.
        EXPECT_EQ(dos::regs.ah, before.ah);
        EXPECT_EQ(dos::regs.dh, before.dh);
        EXPECT_EQ(dos::regs.dl, before.dl);

        // Outside the call the machine's own handler is back: the same
        // failure now simply fails the call, and nothing escapes the kernel.
        pc::kernel::host::failNextHostOperation(c.hostError, 8);
        // Repeats the request without callDos. The path still stands at pathText from pathInDx, so
        // DS and DX only have to point to it.
        pc::CpuRegisters direct;
        direct.setAh(c.function);
        direct.setCl(0x37);
        direct.ds = pc::layout::dataSegment;
        direct.dx = dos::place::pathText;
        EXPECT_NO_THROW(pc::machine().interrupt(0x21, direct));
        EXPECT_TRUE(direct.carry);
        pc::kernel::host::failNextHostOperation(0);
    }
    // Neither the abandoned calls nor the direct ones may have deleted anything.
    EXPECT_EQ(support::readHostFile(dir / "KEEP.TXT"), "kept");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "EMPTY"));
}

}  // namespace
