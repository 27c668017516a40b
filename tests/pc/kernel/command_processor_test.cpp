// The built-in command processor, run as "\COMMAND.COM" through 4B00h as
// the disk manager runs it: "/c copy SOURCE TARGET >nul", its return code
// through 4Dh, and file names that stay file names.

#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include "exec_call.h"
#include "pc/kernel/files/files.h"
#include "pc/kernel/host/fault_injection.h"
#include "support/dos_error_printing.h"
#include "support/file_size_limit.h"
#include "support/pc_fixture.h"

namespace {

namespace fs = std::filesystem;
using pc::CpuRegisters;
using pc::done;
using pc::DosError;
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

    // The names in a host directory, hidden ones included: a scratch file
    // left behind shows here.
    static std::vector<std::string> entries(const fs::path& directory) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(directory))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    uint16_t launchError = 0;
};

TEST_F(CommandProcessorTest, TargetDirectoryOrDriveKeepsTheSourceName) {
    addDrive('D', dir / "d-root");
    fs::create_directories(dir / "d-root" / "AWAY");
    struct Case {
        const char* arguments;
        fs::path created;
    } cases[] = {
        {"C:\\SRC.TXT C:\\SAVE", "SAVE/SRC.TXT"},
        {"SRC.TXT save\\", "SAVE/SRC.TXT"},
        {"SRC.TXT C:\\SAVE\\", "SAVE/SRC.TXT"},
        {"src.txt D:", "d-root/SRC.TXT"},
        {"C:SRC.TXT D:\\", "d-root/SRC.TXT"},
        {"SRC.TXT D:\\AWAY", "d-root/AWAY/SRC.TXT"},
        {"SRC.TXT C:\\SAVE\\NEW.TXT", "SAVE/NEW.TXT"},
        {"SRC.TXT New.Txt", "New.Txt"},           // a new file keeps the case as typed
        {"SRC.TXT SAVE\\*.BAK", "SAVE/SRC.BAK"},  // wildcards take the source's name
        {"SRC.TXT SAVE\\*.*", "SAVE/SRC.TXT"},
        {"SRC.TXT C:\\SAVE\\?X?.*", "SAVE/SXC.TXT"},
    };
    for (const Case& c : cases) {
        fs::remove(dir / c.created);
        EXPECT_EQ(copy(c.arguments), 0) << c.arguments;
        EXPECT_EQ(readHostFile(dir / c.created), "hello") << c.arguments;
    }
}

// A disk alone is that disk's current directory, not its root.
TEST_F(CommandProcessorTest, DiskAloneIsItsCurrentDirectory) {
    addDrive('D', dir / "d-root");
    fs::create_directories(dir / "d-root" / "AWAY");
    // D:'s current directory is \AWAY (3Bh), while C: stays the default drive.
    m().writeBytes(pc::layout::dataSegment, 0x0100, std::string("D:\\AWAY") + '\0');
    CpuRegisters r;
    r.setAh(0x3B);
    r.ds = pc::layout::dataSegment;
    r.dx = 0x0100;
    m().interrupt(0x21, r);
    ASSERT_FALSE(r.carry);
    EXPECT_EQ(copy("SRC.TXT D:"), 0);
    EXPECT_EQ(readHostFile(dir / "d-root" / "AWAY" / "SRC.TXT"), "hello");
    EXPECT_FALSE(fs::exists(dir / "d-root" / "SRC.TXT"));
}

// A target with one name is replaced by a whole new file renamed into its
// place, with the old file's mode and owner; no scratch file stays behind.
TEST_F(CommandProcessorTest, ExistingTargetIsReplacedKeepingModeAndOwner) {
    writeHostFile(dir / "SAVE" / "old.txt", "a much longer old content");
    fs::permissions(dir / "SAVE" / "old.txt",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown((dir / "SAVE" / "old.txt").c_str(), 1234, 4321), 0);
    }
    EXPECT_EQ(copy("SRC.TXT C:\\SAVE\\OLD.TXT"), 0);
    EXPECT_EQ(readHostFile(dir / "SAVE" / "old.txt"), "hello");
    struct stat info {};
    ASSERT_EQ(::stat((dir / "SAVE" / "old.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(info.st_uid, 1234u);
        EXPECT_EQ(info.st_gid, 4321u);
    }
    EXPECT_EQ(entries(dir / "SAVE"), std::vector<std::string>{"old.txt"});
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"SAVE", "SRC.TXT"}));
}

// A target reached through a symbolic link: the file it points to gets the
// copy, and the link stays a link.
TEST_F(CommandProcessorTest, LinkedTargetKeepsItsLink) {
    writeHostFile(dir / "REAL.TXT", "old");
    fs::create_symlink("../REAL.TXT", dir / "SAVE" / "LINK.TXT");
    EXPECT_EQ(copy("SRC.TXT SAVE\\LINK.TXT"), 0);
    EXPECT_TRUE(fs::is_symlink(dir / "SAVE" / "LINK.TXT"));
    EXPECT_EQ(readHostFile(dir / "REAL.TXT"), "hello");
    // A link to nothing is not followed into a new file.
    fs::create_symlink(dir / "NOWHERE.TXT", dir / "SAVE" / "DANGLING.TXT");
    EXPECT_EQ(copy("SRC.TXT SAVE\\DANGLING.TXT"), 1);
    EXPECT_FALSE(fs::exists(dir / "NOWHERE.TXT"));
    EXPECT_TRUE(fs::is_symlink(dir / "SAVE" / "DANGLING.TXT"));
}

// A copy that runs out of room leaves an existing target as it was, one
// with other hard links too.
TEST_F(CommandProcessorTest, CopyWithoutRoomLeavesTheTargetAsItWas) {
    writeHostFile(dir / "BIG.DAT", std::string(300000, 'x'));
    writeHostFile(dir / "SAVE" / "ONE.DAT", "one name");
    writeHostFile(dir / "SAVE" / "TWO.DAT", "two names");
    fs::create_hard_link(dir / "SAVE" / "TWO.DAT", dir / "SAVE" / "ALSO.DAT");
    for (const char* target : {"SAVE\\ONE.DAT", "SAVE\\TWO.DAT"}) {
        int code = 0;
        {
            support::FileSizeLimit limit(100000);
            code = copy(std::string("BIG.DAT ") + target);
        }
        EXPECT_EQ(code, 1) << target;
    }
    EXPECT_EQ(readHostFile(dir / "SAVE" / "ONE.DAT"), "one name");
    EXPECT_EQ(readHostFile(dir / "SAVE" / "TWO.DAT"), "two names");
    EXPECT_EQ(entries(dir / "SAVE"), (std::vector<std::string>{"ALSO.DAT", "ONE.DAT", "TWO.DAT"}));
}

// Read-only is what the kernel's attribute says, for root as for anyone:
// COPY, opening for writing, 41h and 56h refuse the file alike.
TEST_F(CommandProcessorTest, ReadOnlyTargetIsRefusedForEveryUser) {
    writeHostFile(dir / "SAVE" / "LOCKED.TXT", "locked");
    fs::permissions(dir / "SAVE" / "LOCKED.TXT", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(copy("SRC.TXT SAVE\\LOCKED.TXT"), 1);
    EXPECT_EQ(copy("SRC.TXT SAVE\\*.*"), 0);  // a different name: fine
    writeHostFile(dir / "SRC.TXT", "other");
    fs::rename(dir / "SAVE" / "LOCKED.TXT", dir / "SAVE" / "SRC.TXT");
    EXPECT_EQ(copy("SRC.TXT SAVE"), 1);
    int handle = -1;
    EXPECT_EQ(
        pc::kernel::files::openFile("SAVE\\SRC.TXT", pc::kernel::files::OpenMode::Create, handle),
        DosError::accessDenied);
    EXPECT_EQ(pc::kernel::files::removeFile("SAVE\\SRC.TXT"), DosError::accessDenied);
    EXPECT_EQ(readHostFile(dir / "SAVE" / "SRC.TXT"), "locked");
}

// A target with other hard links is replaced like any other, never written
// in place: its name gets the copy, its other names keep the old content.
TEST_F(CommandProcessorTest, HardLinkedTargetIsReplacedLikeAnyOther) {
    writeHostFile(dir / "SAVE" / "old.txt", "a much longer old content");
    fs::create_hard_link(dir / "SAVE" / "old.txt", dir / "OTHER.TXT");
    EXPECT_EQ(copy("SRC.TXT C:\\SAVE\\OLD.TXT"), 0);
    EXPECT_EQ(readHostFile(dir / "SAVE" / "old.txt"), "hello");
    EXPECT_EQ(readHostFile(dir / "OTHER.TXT"), "a much longer old content");
    EXPECT_EQ(entries(dir / "SAVE"), std::vector<std::string>{"old.txt"});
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

// Host devices, FIFOs and directories reached by a file name are no files
// to copy onto.
TEST_F(CommandProcessorTest, HostSpecialFilesAreNoTargets) {
    fs::create_symlink("/dev/null", dir / "NULL.TXT");
    ASSERT_EQ(::mkfifo((dir / "PIPE.TXT").c_str(), 0666), 0);
    fs::create_directory(dir / "SAVE" / "SRC.TXT");
    for (const char* target : {"NULL.TXT", "PIPE.TXT", "SAVE"})
        EXPECT_EQ(copy(std::string("SRC.TXT ") + target), 1) << target;
    EXPECT_EQ(readHostFile(dir / "SRC.TXT"), "hello");
}

// DOS's devices as targets take the bytes; none becomes a host file.
TEST_F(CommandProcessorTest, DeviceTargets) {
    options.lpt1 = (dir / "printed").string();
    reboot();
    shrink();
    struct Case {
        const char* arguments;
        int code;
    } cases[] = {
        {"SRC.TXT NUL", 0},           {"SRC.TXT nul.txt", 0},
        {"SRC.TXT C:\\SAVE\\NUL", 0}, {"SRC.TXT NUL:", 0},
        {"SRC.TXT PRN", 0},           {"SRC.TXT lpt1:", 0},
        {"SRC.TXT SAVE\\Prn.x", 0},   {"SRC.TXT AUX", 1},
        {"SRC.TXT NODIR\\NUL", 1},    {"NUL SAVE", 1},
        {"CON SAVE\\X.TXT", 1},       {"PRN SAVE", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(copy(c.arguments), c.code) << c.arguments;
    EXPECT_EQ(readHostFile(dir / "printed"), "hellohellohello");
    EXPECT_EQ(entries(dir / "SAVE"), std::vector<std::string>{});
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"SAVE", "SRC.TXT", "printed"}));

    // CON is the console: the bytes land on the screen.
    EXPECT_EQ(copy("SRC.TXT CON"), 0);
    EXPECT_EQ(support::screenText(1).substr(0, 5), "hello");

    // The printer not ready fails the copy.
    options.lpt1 = "";
    reboot();
    shrink();
    EXPECT_EQ(copy("SRC.TXT PRN"), 1);
    options.lpt1 = "|cat >/dev/null; exit 1";
    reboot();
    shrink();
    EXPECT_EQ(copy("SRC.TXT LPT1"), 1);
}

// ">nul" in any spelling sends the messages nowhere and creates nothing.
TEST_F(CommandProcessorTest, RedirectionToNulInEverySpelling) {
    for (const char* tail : {"/c copy NONE.TXT SAVE >nul", "/c copy NONE.TXT SAVE >NUL",
                             "/c copy NONE.TXT SAVE > Nul", "/c copy NONE.TXT SAVE>nul",
                             "/c copy NONE.TXT SAVE >nul:", "/c copy NONE.TXT SAVE >\\SAVE\\nul",
                             "/c copy NONE.TXT SAVE >  nul.txt"}) {
        EXPECT_EQ(run(tail), 1) << tail;
        EXPECT_EQ(support::screenText(1), std::string(80, ' ')) << tail;
    }
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"SAVE", "SRC.TXT"}));
    EXPECT_EQ(entries(dir / "SAVE"), std::vector<std::string>{});
}

// Names DOS refuses are refused, and no target lies outside the mapped drives.
TEST_F(CommandProcessorTest, BadTargetsAreRefused) {
    fs::create_directories(dir / "SAVE" / "DEEP");
    ASSERT_EQ(run("/c copy C:\\SAVE\\DEEP\\..\\..\\SRC.TXT SAVE\\DEEP\\A.TXT >nul"), 0);
    std::string longName(70, 'A');
    struct Case {
        std::string arguments;
        int code;
    } cases[] = {
        {"SRC.TXT A\x01B.TXT", 1},
        {"SRC.TXT \x1B[2J.TXT", 1},
        {"SRC.TXT Q:\\X.TXT", 1},
        {"SRC.TXT C:\\" + longName + "\\X.TXT", 1},
        {"SRC.TXT SAVE\\" + std::string(60, 'B') + "\\X.TXT", 1},
        {"SRC.TXT A<B.TXT", 1},
        {"SRC.TXT *.*", 1},                 // onto itself, by a wildcard
        {"SRC.TXT ..\\..\\..\\UP.TXT", 0},  // ".." stops at the root
    };
    for (const Case& c : cases) EXPECT_EQ(copy(c.arguments), c.code) << c.arguments;
    EXPECT_TRUE(fs::exists(dir / "UP.TXT"));
    EXPECT_FALSE(fs::exists(dir.parent_path() / "UP.TXT"));
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"SAVE", "SRC.TXT", "UP.TXT"}));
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
    // SIGXFSZ is the machine's to catch: the write fails, the process lives.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int code = copy("BIG.DAT SAVE");
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(entries(dir / "SAVE"), std::vector<std::string>{});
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

// A file whose size the host does not know ahead (as in /proc) is read to its end.
TEST_F(CommandProcessorTest, FileOfUnknownSizeArrivesWhole) {
    addDrive('D', "/proc/self");
    ASSERT_EQ(copy("D:\\STATUS SAVE"), 0);
    EXPECT_EQ(readHostFile(dir / "SAVE" / "status").rfind("Name:", 0), 0u);
}

TEST_F(CommandProcessorTest, CopyKeepsTheSourceModificationTime) {
    auto stamp = fs::last_write_time(dir / "SRC.TXT") - std::chrono::hours(24 * 400);
    fs::last_write_time(dir / "SRC.TXT", stamp);
    ASSERT_EQ(copy("SRC.TXT SAVE"), 0);
    EXPECT_EQ(fs::last_write_time(dir / "SAVE" / "SRC.TXT"), stamp);
}

TEST_F(CommandProcessorTest, AliasedSourceArrivesUnderItsHostName) {
    writeHostFile(dir / "my report.txt", "report");
    ASSERT_EQ(copy("MYRE~83P.TXT SAVE"), 0);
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
    pc::kernel::host::failNextHostOperation(EIO, 1);
    EXPECT_EQ(copy("SRC.TXT SAVE"), 1);
    EXPECT_EQ(programHandlerCalls, 0);
    EXPECT_FALSE(fs::exists(dir / "SAVE" / "SRC.TXT"));

    pc::kernel::host::failNextHostOperation(0);
    CpuRegisters r;
    EXPECT_THROW(m().interrupt(0x24, r), std::runtime_error);
}

}  // namespace
