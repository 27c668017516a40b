// The built-in command processor, run as "\COMMAND.COM" through 4B00h as
// the disk manager runs it: "/c copy SOURCE TARGET >nul", its return code
// through 4Dh, and file names that stay file names.

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>

#include "exec_call.h"
#include "pc/kernel/fault_injection.h"
#include "support/pc_fixture.h"

namespace {

namespace fs = std::filesystem;
using pc::CpuRegisters;
using support::readHostFile;
using support::writeHostFile;

class CommandProcessorTest : public support::PcFixture {
  protected:
    void SetUp() override {
        PcFixture::SetUp();
        writeHostFile(dir / "SRC.TXT", "hello");
        fs::create_directory(dir / "SAVE");
        shrink();
    }

    pc::Machine& m() { return pc::machine(); }

    void shrink() {
        CpuRegisters r;
        r.ax = 0x4A00;
        r.es = pc::layout::pspSegment;
        r.bx = 0x2000;
        m().interrupt(0x21, r);
        ASSERT_FALSE(r.carry);
    }

    // Runs `program` with the command text and returns the return code of
    // 4Dh, or -1 when the launch itself failed (error in `launchError`).
    int run(const std::string& command, const std::string& program = "\\command.com") {
        const CpuRegisters r = kerneltest::execProgram(program, command);
        if (r.carry) {
            launchError = r.ax;
            return -1;
        }
        CpuRegisters code;
        code.ax = 0x4D00;
        m().interrupt(0x21, code);
        EXPECT_EQ(code.ah(), 0);
        return code.al();
    }

    int copy(const std::string& arguments) { return run("/c copy " + arguments + " >nul"); }

    void addDrive(char letter, const fs::path& root) {
        fs::create_directories(root);
        options.drives[letter] = root;
        reboot();
        shrink();
    }

    uint16_t launchError = 0;
};

TEST_F(CommandProcessorTest, TargetDirectoryOrDriveKeepsTheSourceName) {
    addDrive('D', dir / "d-root");
    struct Case {
        const char* arguments;
        fs::path created;
    } cases[] = {
        {"C:\\SRC.TXT C:\\SAVE", "SAVE/SRC.TXT"},
        {"SRC.TXT save\\", "SAVE/SRC.TXT"},
        {"src.txt D:", "d-root/SRC.TXT"},
        {"C:SRC.TXT D:\\", "d-root/SRC.TXT"},
        {"SRC.TXT C:\\SAVE\\NEW.TXT", "SAVE/NEW.TXT"},
        {"SRC.TXT New.Txt", "New.Txt"},  // a new file keeps the case as typed
    };
    for (const Case& c : cases) {
        fs::remove(dir / c.created);
        EXPECT_EQ(copy(c.arguments), 0) << c.arguments;
        EXPECT_EQ(readHostFile(dir / c.created), "hello") << c.arguments;
    }
}

TEST_F(CommandProcessorTest, ExistingTargetIsOverwrittenInPlace) {
    writeHostFile(dir / "SAVE" / "old.txt", "a much longer old content");
    fs::create_hard_link(dir / "SAVE" / "old.txt", dir / "OTHER.TXT");
    EXPECT_EQ(copy("SRC.TXT C:\\SAVE\\OLD.TXT"), 0);
    EXPECT_EQ(readHostFile(dir / "SAVE" / "old.txt"), "hello");
    EXPECT_FALSE(fs::exists(dir / "SAVE" / "OLD.TXT"));  // no second file beside it
    // In place: the same file, so another link to it sees the new bytes.
    EXPECT_EQ(readHostFile(dir / "OTHER.TXT"), "hello");
}

TEST_F(CommandProcessorTest, FileInADirectoryMatchedByItsDosName) {
    writeHostFile(dir / "SAVE" / "src.txt", "older");
    EXPECT_EQ(copy("SRC.TXT SAVE"), 0);
    EXPECT_EQ(readHostFile(dir / "SAVE" / "src.txt"), "hello");
    EXPECT_FALSE(fs::exists(dir / "SAVE" / "SRC.TXT"));
}

TEST_F(CommandProcessorTest, NeverOntoItselfUnderAnyName) {
    fs::create_hard_link(dir / "SRC.TXT", dir / "SAVE" / "LINK.TXT");
    fs::create_symlink(dir / "SRC.TXT", dir / "SYM.TXT");
    for (const char* arguments : {"SRC.TXT C:\\SRC.TXT", "SRC.TXT src.txt", "SRC.TXT", "SRC.TXT C:",
                                  "SRC.TXT \\", "SRC.TXT SAVE\\LINK.TXT", "SYM.TXT SRC.TXT"}) {
        EXPECT_EQ(copy(arguments), 1) << arguments;
        EXPECT_EQ(readHostFile(dir / "SRC.TXT"), "hello") << arguments;
    }
}

TEST_F(CommandProcessorTest, FailuresReturnOneAndCreateNothing) {
    struct Case {
        const char* arguments;
        const char* mustNotExist;
    } cases[] = {
        {"NOFILE.TXT SAVE\\X.TXT", "SAVE/X.TXT"},
        {"NOFILE.TXT SAVE", "SAVE/NOFILE.TXT"},
        {"SRC.TXT C:\\NODIR\\X.TXT", "NODIR"},
        {"SRC.TXT NODIR\\", "NODIR"},
        {"SAVE X.TXT", "X.TXT"},  // a directory is no source file
        {"SRC.TXT Q:", ""},
        {"", ""},
        {"SRC.TXT A.TXT B.TXT", "A.TXT"},
        {"/X SRC.TXT A.TXT", "A.TXT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(copy(c.arguments), 1) << c.arguments;
        if (*c.mustNotExist) {
            EXPECT_FALSE(fs::exists(dir / c.mustNotExist)) << c.arguments;
        }
    }
    EXPECT_EQ(readHostFile(dir / "SRC.TXT"), "hello");
}

TEST_F(CommandProcessorTest, FullDiskFails) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
    fs::create_symlink("/dev/full", dir / "FULL.TXT");
    EXPECT_EQ(copy("SRC.TXT FULL.TXT"), 1);
    EXPECT_EQ(readHostFile(dir / "SRC.TXT"), "hello");
}

// A copy cut short leaves no file that looks like a copy: the target it
// created goes again. The file size limit stops writes as a full disk does,
// for root as well.
TEST_F(CommandProcessorTest, TargetOfAFailedCopyIsRemoved) {
    writeHostFile(dir / "BIG.DAT", std::string(300000, 'x'));
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 100000;
    auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int code = copy("BIG.DAT SAVE");
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(fs::exists(dir / "SAVE" / "BIG.DAT"));
    EXPECT_EQ(fs::file_size(dir / "BIG.DAT"), 300000u);
}

TEST_F(CommandProcessorTest, BigFileArrivesWhole) {
    std::string big;
    for (int i = 0; big.size() < 3 * 65536 + 17; ++i) big += std::to_string(i) + '\n';
    big += std::string(1, '\0') + "\x1A tail";  // no text-mode stop at NUL or Ctrl-Z
    writeHostFile(dir / "BIG.DAT", big);
    EXPECT_EQ(copy("BIG.DAT SAVE"), 0);
    EXPECT_EQ(readHostFile(dir / "SAVE" / "BIG.DAT"), big);
}

TEST_F(CommandProcessorTest, CopyKeepsTheSourceModificationTime) {
    auto stamp = fs::last_write_time(dir / "SRC.TXT") - std::chrono::hours(24 * 400);
    fs::last_write_time(dir / "SRC.TXT", stamp);
    ASSERT_EQ(copy("SRC.TXT SAVE"), 0);
    EXPECT_EQ(fs::last_write_time(dir / "SAVE" / "SRC.TXT"), stamp);
}

TEST_F(CommandProcessorTest, AliasedSourceArrivesUnderItsHostName) {
    writeHostFile(dir / "my report.txt", "report");
    ASSERT_EQ(copy("MYREPO~1.TXT SAVE"), 0);
    EXPECT_EQ(readHostFile(dir / "SAVE" / "my report.txt"), "report");
}

// Whatever the names hold, nothing but the copy happens: no shell reads them.
TEST_F(CommandProcessorTest, HostileNamesStayNames) {
    writeHostFile(dir / "IT'S.TXT", "quote");
    struct Case {
        const char* arguments;
        int code;
        const char* created;  // relative to C:\, "" for none
    } cases[] = {
        {"SRC.TXT ;touch pwned", 1, ""},
        {"SRC.TXT A;touch", 1, ""},
        {"SRC.TXT $(touch pwned)", 1, ""},
        {"SRC.TXT \"$(touch pwned)\"", 1, ""},
        {"SRC.TXT `touch pwned`", 1, ""},
        {"SRC.TXT OUT.TXT & touch pwned", 1, ""},
        {"SRC.TXT OUT.TXT | touch pwned", 1, ""},
        {"SRC.TXT \"a b\"", 1, ""},
        {"SRC.TXT $(X)", 0, "$(X)"},
        {"SRC.TXT \"SAVE\\$(Y).TXT\"", 0, "SAVE/$(Y).TXT"},
        {"IT'S.TXT SAVE", 0, "SAVE/IT'S.TXT"},
        {"\"IT'S.TXT\" \"SAVE\\Q'S.TXT\"", 0, "SAVE/Q'S.TXT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(copy(c.arguments), c.code) << c.arguments;
        if (*c.created) {
            EXPECT_TRUE(fs::exists(dir / c.created)) << c.arguments;
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        EXPECT_NE(entry.path().filename(), "pwned");
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    EXPECT_FALSE(fs::exists(dir / "OUT.TXT"));
}

TEST_F(CommandProcessorTest, OutputGoesToTheConsoleUnlessRedirected) {
    EXPECT_EQ(run("/c copy SRC.TXT SAVE >nul"), 0);
    EXPECT_EQ(support::screenText(1), std::string(80, ' '));

    EXPECT_EQ(run("/c copy NONE.TXT SAVE"), 1);
    EXPECT_NE(support::screenText(1).find("File not found - NONE.TXT"), std::string::npos);

    EXPECT_EQ(run("/c copy SRC.TXT SAVE\\B.TXT > LOG.TXT"), 0);
    EXPECT_EQ(readHostFile(dir / "LOG.TXT"), "        1 File(s) copied\r\n");
    EXPECT_EQ(run("/c copy SRC.TXT SAVE\\B.TXT >>LOG.TXT"), 0);
    EXPECT_EQ(readHostFile(dir / "LOG.TXT"),
              "        1 File(s) copied\r\n"
              "        1 File(s) copied\r\n");
}

TEST_F(CommandProcessorTest, OnlyCommandComInTheCurrentDrivesRootIsBuiltIn) {
    addDrive('D', dir / "d-root");
    // A host file of that name is not run: the built-in one answers.
    writeHostFile(dir / "COMMAND.COM", "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n");
    fs::permissions(dir / "COMMAND.COM", fs::perms::owner_all);
    for (const char* program :
         {"\\COMMAND.COM", "\\command.com", "C:\\Command.Com", "c:\\.\\COMMAND.COM"}) {
        fs::remove(dir / "SAVE" / "SRC.TXT");
        EXPECT_EQ(run("/c copy SRC.TXT SAVE >nul", program), 0) << program;
        EXPECT_TRUE(fs::exists(dir / "SAVE" / "SRC.TXT")) << program;
    }
    EXPECT_FALSE(fs::exists(dir / "ran"));
    EXPECT_EQ(host.suspends(), 0);

    for (const char* program : {"\\SAVE\\COMMAND.COM", "D:\\COMMAND.COM"}) {
        EXPECT_EQ(run("/c copy SRC.TXT SAVE >nul", program), -1) << program;
        EXPECT_EQ(launchError, 2) << program;
    }
}

TEST_F(CommandProcessorTest, OtherCommandLinesFail) {
    EXPECT_EQ(run("/c del SRC.TXT >nul"), 1);
    EXPECT_EQ(run("copy SRC.TXT SAVE"), 1);  // no /c: no interactive processor here
    EXPECT_EQ(run("/c copy SRC.TXT SAVE >"), 1);
    EXPECT_EQ(readHostFile(dir / "SRC.TXT"), "hello");
    EXPECT_FALSE(fs::exists(dir / "SAVE" / "SRC.TXT"));
    EXPECT_EQ(run("/C COPY /b SRC.TXT SAVE /V >NUL"), 0);
}

TEST_F(CommandProcessorTest, ReturnCodeFollowsEachRun) {
    EXPECT_EQ(copy("SRC.TXT SAVE"), 0);
    EXPECT_EQ(copy("NONE.TXT SAVE"), 1);
    EXPECT_EQ(copy("SRC.TXT SAVE\\B.TXT"), 0);
}

// A disk error inside the copy is the command processor's: the calling
// program's critical-error handler is not entered, and is back afterwards.
TEST_F(CommandProcessorTest, CriticalErrorsInsideTheCopyStayInside) {
    int programHandlerCalls = 0;
    m().setVector(0x24, [&](CpuRegisters&) {
        ++programHandlerCalls;
        throw std::runtime_error("program's handler");
    });
    pc::kernel::failNextHostOperation(EIO, 1);
    EXPECT_EQ(copy("SRC.TXT SAVE"), 1);
    EXPECT_EQ(programHandlerCalls, 0);
    EXPECT_FALSE(fs::exists(dir / "SAVE" / "SRC.TXT"));

    pc::kernel::failNextHostOperation(0);
    CpuRegisters r;
    EXPECT_THROW(m().interrupt(0x24, r), std::runtime_error);
}

}  // namespace
