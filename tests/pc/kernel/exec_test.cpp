// The program as a DOS process: its PSP, its memory block (4Ah), the DOS
// version, console text, host programs started as children (4B00h, 4Dh),
// the end of the program (4Ch) and the start of another in its place.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "exec_call.h"
#include "pc/kernel/kernel.h"
#include "pc/kernel/process/process.h"
#include "pc/machine/program_terminated.h"
#include "support/dos_error_printing.h"
#include "support/pc_fixture.h"

namespace {

namespace fs = std::filesystem;
using pc::CpuRegisters;
using pc::done;
using pc::DosError;
using pc::layout::pspSegment;

// Strings handed over in DS:DX are placed in this segment. execProgram fills offsets 0300h, 0320h
// and 03A0h of it, so the tests put their own text at 01C0h and 0500h.
constexpr uint16_t data = pc::layout::dataSegment;

class ProcessTest : public support::PcFixture {
  protected:
    pc::Machine& m() { return pc::machine(); }

    // The registers come in by value and the interrupt changes this copy. A caller sees carry, AX
    // or BX only in the returned set, hence the "r = dos(r)" in the tests.
    CpuRegisters dos(CpuRegisters r) {
        m().interrupt(0x21, r);
        return r;
    }

    // Sizes are in paragraphs of 16 bytes, so 0x2000 asks for 128 KiB. ES names the block by its
    // segment; when the block cannot grow that far, BX comes back with the largest size possible.
    CpuRegisters resize(uint16_t paragraphs, uint16_t segment = pspSegment) {
        CpuRegisters r;
        r.ax = 0x4A00;
        r.es = segment;
        r.bx = paragraphs;
        return dos(r);
    }

    // 4B00h with the program path and the text of the command tail.
    CpuRegisters exec(const std::string& path, const std::string& tail) {
        return kerneltest::execProgram(path, tail);
    }

    // 4Dh gives the exit code in AL and the way the child ended in AH. Reading it uses it up, so a
    // test that checks both halves must keep the returned registers.
    CpuRegisters returnCode() {
        CpuRegisters r;
        r.ax = 0x4D00;
        return dos(r);
    }

    // The mode is set after the write and replaces the whole mode, so the umask has no say in it.
    // `dir` is what the program sees as the root of C:, and the returned host path is what the
    // replacer is expected to receive.
    fs::path script(const std::string& name, const std::string& body, fs::perms perms) {
        fs::path p = dir / name;
        support::writeHostFile(p, body);
        fs::permissions(p, perms);
        return p;
    }
};

constexpr auto executable = fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read;
// No execute bit for anyone: root may execute a file as soon as one such bit is set, so a single
// one would spoil the refusals when the tests run as root.
constexpr auto readWrite = fs::perms::owner_read | fs::perms::owner_write;

TEST_F(ProcessTest, PspAsDosLeavesItForAProgramWithoutParameters) {
    EXPECT_EQ(m().peekByte(pspSegment, 0), 0xCD);  // INT 20h
    EXPECT_EQ(m().peekByte(pspSegment, 1), 0x20);
    // The word at offset 2 is the first segment past the program's memory: A000h is 640 KiB.
    EXPECT_EQ(m().peekWord(pspSegment, 2), 0xA000);
    // First FCB: drive 0, eleven blank name bytes; the second alike.
    EXPECT_EQ(m().peekByte(pspSegment, 0x5C), 0);
    EXPECT_EQ(m().readBytes(pspSegment, 0x5D, 11), std::string(11, ' '));
    EXPECT_EQ(m().peekByte(pspSegment, 0x6C), 0);
    EXPECT_EQ(m().readBytes(pspSegment, 0x6D, 11), std::string(11, ' '));
    // Empty command tail.
    EXPECT_EQ(m().peekByte(pspSegment, 0x80), 0);
    // The carriage return ends the tail but is not counted in the length byte before it.
    EXPECT_EQ(m().peekByte(pspSegment, 0x81), 0x0D);
}

TEST_F(ProcessTest, VersionIsDos330) {
    CpuRegisters r;
    r.ax = 0x3000;
    r = dos(r);
    EXPECT_EQ(r.al(), 3);
    // The minor version is a plain binary number, 30 and not 30h.
    EXPECT_EQ(r.ah(), 30);
}

TEST_F(ProcessTest, WriteStringStopsAtTheDollarAndObeysControlCodes) {
    m().writeBytes(data, 0x0500, "Not enough\r\nmemory$ignored");
    CpuRegisters r;
    r.ax = 0x0900;
    r.ds = data;
    r.dx = 0x0500;
    r = dos(r);
    EXPECT_FALSE(r.carry);
    // The blank after "enough" shows that the carriage return moved the cursor instead of being
    // drawn; the six blanks after "memory" below show that neither the dollar nor the text behind
    // it was written.
    EXPECT_EQ(support::screenText(1, 1, 11), "Not enough ");
    EXPECT_EQ(support::screenText(2, 1, 12), "memory      ");
}

TEST_F(ProcessTest, ResizeShrinksGrowsAndReportsTheLargestBlock) {
    CpuRegisters r = resize(0x2000);
    EXPECT_FALSE(r.carry);
    r = resize(0x9800);  // all of conventional memory from the PSP on
    EXPECT_FALSE(r.carry);
    // One paragraph too many. The block may end at A000h at most, and 0x9800 paragraphs from the
    // PSP reach exactly there; the refusal names that size in BX.
    r = resize(0x9801);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 8);
    EXPECT_EQ(r.bx, 0x9800);
    r = resize(0x2000, 0x1234);  // not a block DOS handed out
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 9);
}

TEST_F(ProcessTest, ResizeOnASmallerMachineCannotGrowPastItsMemory) {
    // The limit is the segment where memory ends, not a size. The PSP's word at offset 2 follows
    // it, and the largest block shrinks from 0x9800 to 0x2000 paragraphs.
    pc::kernel::process::limitConventionalMemory(0x2800);  // 128 KiB from the PSP on
    EXPECT_EQ(m().peekWord(pspSegment, 2), 0x2800);
    CpuRegisters r = resize(0x2001);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 8);
    EXPECT_EQ(r.bx, 0x2000);
    EXPECT_FALSE(resize(0x2000).carry);
    // The block fills the machine: nothing is left for a child.
    r = exec("\\COMMAND.COM", " /c copy A B >nul");
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 8);
}

TEST_F(ProcessTest, ChildNeedsTheBlockShrunkFirst) {
    script("RUN.SH", "#!/bin/sh\nexit 0\n", executable);
    CpuRegisters r = exec("RUN.SH", "");
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 8);
    EXPECT_EQ(host.suspends(), 0);  // nothing was started

    ASSERT_FALSE(resize(0x2000).carry);
    r = exec("RUN.SH", "");
    EXPECT_FALSE(r.carry);
}

TEST_F(ProcessTest, MissingProgramFailsAndLeavesTheBlockReduced) {
    ASSERT_FALSE(resize(0x2000).carry);
    CpuRegisters r = exec("C:\\NOPROG.EXE", "");
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 2);
    // Still reduced: a child fits without another resize.
    script("RUN.SH", "#!/bin/sh\nexit 0\n", executable);
    EXPECT_FALSE(exec("RUN.SH", "").carry);
}

TEST_F(ProcessTest, HostChildRunsWithItsWordsAsArgumentsAndReturnsItsCode) {
    ASSERT_FALSE(resize(0x2000).carry);
    // The script changes to its own directory first, so args.out lands in `dir` whatever directory
    // the child starts in. One argument per line makes the word boundaries visible.
    script("ARGS.SH",
           "#!/bin/sh\ncd \"$(dirname \"$0\")\"\nprintf '%s\\n' \"$@\" > args.out\nexit 7\n",
           executable);
    // Blanks separate words and double quotes hold one together, so this tail makes five
    // arguments. A shell reading it would run touch and redirect into y; the two missing files
    // show that none did.
    CpuRegisters r = exec("C:\\ARGS.SH", " one $(touch pwned) \"two words\" ;x>y");
    ASSERT_FALSE(r.carry) << r.ax;
    EXPECT_EQ(support::readHostFile(dir / "args.out"), "one\n$(touch\npwned)\ntwo words\n;x>y\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists(dir / "y"));
    EXPECT_EQ(host.suspends(), 1);  // the terminal was handed over once

    r = returnCode();
    EXPECT_EQ(r.al(), 7);
    EXPECT_EQ(r.ah(), 0);
    // DOS hands the code out once.
    r = returnCode();
    EXPECT_EQ(r.ax, 0);
}

TEST_F(ProcessTest, HostChildStoppedBySignalEndsAbnormally) {
    ASSERT_FALSE(resize(0x2000).carry);
    // $$ is the script's own process, so it dies by the signal and has no exit code. The start
    // itself still counts as a success; only AH of 4Dh tells of the abnormal end.
    script("KILL.SH", "#!/bin/sh\nkill -TERM $$\n", executable);
    ASSERT_FALSE(exec("KILL.SH", "").carry);
    CpuRegisters r = returnCode();
    EXPECT_EQ(r.ah(), 1);
}

TEST_F(ProcessTest, HostProgramsThatCannotStart) {
    ASSERT_FALSE(resize(0x2000).carry);
    script("PLAIN.SH", "#!/bin/sh\nexit 0\n", readWrite);
    script("NOMAGIC.EXE", "not a program\n", executable);  // execv says ENOEXEC
    fs::create_directory(dir / "SUB");
    // The DOS errors expected are 2 for file not found, 3 for path not found (a missing directory
    // and an unknown drive alike), 5 for access denied and 11 for invalid format.
    struct Case {
        const char* path;
        uint16_t error;
    } cases[] = {
        {"PLAIN.SH", 5},  // no execute permission, for root as well
        {"NOMAGIC.EXE", 11},   {"SUB", 5},       {"MISSING.EXE", 2},
        {"\\NODIR\\X.EXE", 3}, {"Q:\\X.EXE", 3},
    };
    for (const Case& c : cases) {
        CpuRegisters r = exec(c.path, "");
        EXPECT_TRUE(r.carry) << c.path;
        EXPECT_EQ(r.ax, c.error) << c.path;
    }
}

TEST_F(ProcessTest, TerminateThrowsTheReturnCode) {
    CpuRegisters r;
    r.ax = 0x4C05;
    // 4Ch leaves through a C++ exception that passes out of the interrupt call, so the line after
    // the call is reached only if the program was not ended.
    try {
        dos(r);
        FAIL() << "4Ch returned";
    } catch (const pc::ProgramTerminated& end) {
        EXPECT_EQ(end.returnCode, 5);
    }
}

// Puts a recorder in the place of the real replacer, which would swap the test process for the
// program. The recorder returns without an error, and replaceProcess then reports done.
class ReplaceTest : public ProcessTest {
  protected:
    void SetUp() override {
        ProcessTest::SetUp();
        pc::kernel::process::setProcessReplacer(
            [this](const std::string& path, const std::vector<std::string>& argv) {
                replacedBy = path;
                arguments = argv;
            });
    }
    std::string replacedBy;
    std::vector<std::string> arguments;
};

TEST_F(ReplaceTest, PhoneProgramGetsTheFcbNameAsItsArgument) {
    fs::path program = script("DIALO.EXE", "#!/bin/sh\n", executable);
    // Only the first of the FCB's name bytes is set; the others are still blank and must not reach
    // the argument, which is "3" alone.
    m().pokeByte(pspSegment, 0x5D, '3');
    EXPECT_EQ(pc::kernel::process::replaceProcess("DIALO.EXE"), done);
    EXPECT_EQ(replacedBy, program.string());
    EXPECT_EQ(arguments, (std::vector<std::string>{program.string(), "3"}));
    EXPECT_EQ(host.suspends(), 1);  // the terminal is restored before
}

TEST_F(ReplaceTest, FoundInTheCurrentDirectoryByItsDosName) {
    fs::create_directory(dir / "phone");
    fs::path program = dir / "phone" / "dialo.exe";
    support::writeHostFile(program, "#!/bin/sh\n");
    fs::permissions(program, executable);
    // 3Bh changes the current directory. The host's names are in lower case, so both the directory
    // and the program must be found through their DOS names.
    CpuRegisters r;
    r.ax = 0x3B00;
    m().writeBytes(data, 0x01C0, std::string("PHONE") + '\0');
    r.ds = data;
    r.dx = 0x01C0;
    ASSERT_FALSE(dos(r).carry);
    m().writeBytes(pspSegment, 0x5D, "9       ");
    EXPECT_EQ(pc::kernel::process::replaceProcess("DIALO.EXE"), done);
    EXPECT_EQ(arguments, (std::vector<std::string>{program.string(), "9"}));
}

// Each step removes the cause of the failure before it, so the next one shows: no file, then no
// execute permission, then too little memory. The recorder must not have been called by any of
// them.
TEST_F(ReplaceTest, FailuresComeBackAsDosErrors) {
    EXPECT_EQ(pc::kernel::process::replaceProcess("DIALO.EXE"), DosError::fileNotFound);
    script("DIALO.EXE", "#!/bin/sh\n", readWrite);
    EXPECT_EQ(pc::kernel::process::replaceProcess("DIALO.EXE"), DosError::accessDenied);
    fs::permissions(dir / "DIALO.EXE", executable);
    pc::kernel::process::limitConventionalMemory(0x1000);
    EXPECT_EQ(pc::kernel::process::replaceProcess("DIALO.EXE"), DosError::insufficientMemory);
    EXPECT_TRUE(replacedBy.empty());

    // A replacer that fails says why in errno.
    pc::kernel::process::limitConventionalMemory(0xA000);
    pc::kernel::process::setProcessReplacer(
        [](const std::string&, const std::vector<std::string>&) { errno = EACCES; });
    EXPECT_EQ(pc::kernel::process::replaceProcess("DIALO.EXE"), DosError::accessDenied);
}

// Built on ProcessTest, so no recorder is installed. The file may be executed but has no format
// the host knows; were it a valid program, it would take the place of the test run itself.
TEST_F(ProcessTest, ExecvThatFailsLeavesTheProgramRunning) {
    // The real replacer: the host refuses the file, and execv returns.
    script("DIALO.EXE", "no program here\n", executable);
    EXPECT_EQ(pc::kernel::process::replaceProcess("DIALO.EXE"), DosError::invalidFormat);
}

}  // namespace
