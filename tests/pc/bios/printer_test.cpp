// LPT1: the sinks TORVA_LPT1 names (a file appended to, a command's input,
// no printer), the default printer through lpstat and lp, one job from open
// to close, and every way of not being ready.

#include "pc/bios/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "support/pc_fixture.h"
#include "support/scoped_environment.h"

namespace {

namespace fs = std::filesystem;
using support::readHostFile;
using support::writeHostFile;

class PrinterTest : public support::PcFixture {
  protected:
    void useSink(const std::optional<std::string>& sink) {
        options.lpt1 = sink;
        reboot();
    }

    // Prints `bytes` as one job; false when the printer was not ready at
    // the open, the write or the close.
    static bool printJob(const std::string& bytes) {
        if (!pc::bios::openPrinter()) return false;
        bool printed = pc::bios::printBytes(bytes);
        return pc::bios::closePrinter() && printed;
    }

    // A host program in dir/bin.
    void program(const std::string& name, const std::string& script) {
        fs::create_directories(dir / "bin");
        writeHostFile(dir / "bin" / name, "#!/bin/sh\n" + script + "\n");
        fs::permissions(dir / "bin" / name, fs::perms::owner_all);
    }

    std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }
};

TEST_F(PrinterTest, FileSinkGetsEachJobAddedToItsEnd) {
    writeHostFile(dir / "out.prn", "before\n");
    useSink((dir / "out.prn").string());
    EXPECT_TRUE(printJob("one\r\n"));
    EXPECT_TRUE(printJob(std::string(200000, 'x')));  // more than one block
    EXPECT_TRUE(printJob("three\x1B\x0C\r\n"));
    EXPECT_EQ(readHostFile(dir / "out.prn"),
              "before\none\r\n" + std::string(200000, 'x') + "three\x1B\x0C\r\n");
}

// The command is started at the open and has ended when the close returns:
// one command run, one print job, its bytes whole and in order.
TEST_F(PrinterTest, PipeCommandRunsOncePerJob) {
    fs::path jobs = dir / "jobs.txt";
    useSink("|cat >> " + quoted(jobs) + "; echo '<end>' >> " + quoted(jobs));
    EXPECT_TRUE(printJob("first"));
    EXPECT_EQ(readHostFile(jobs), "first<end>\n");
    std::string big(300000, 'b');
    EXPECT_TRUE(printJob(big));
    EXPECT_EQ(readHostFile(jobs), "first<end>\n" + big + "<end>\n");

    // A second open joins the running job; the last close ends it.
    ASSERT_TRUE(pc::bios::openPrinter());
    ASSERT_TRUE(pc::bios::openPrinter());
    EXPECT_TRUE(pc::bios::printBytes("third"));
    EXPECT_TRUE(pc::bios::closePrinter());
    EXPECT_TRUE(pc::bios::closePrinter());
    EXPECT_EQ(readHostFile(jobs), "first<end>\n" + big + "<end>\nthird<end>\n");
}

TEST_F(PrinterTest, NotReady) {
    fs::create_directory(dir / "folder");
    struct Case {
        std::string sink;
        bool opens;          // the failure shows only later, at a write or the close
        bool emptyJobFails;  // a job without a byte fails too
    } cases[] = {
        {"", false, true},                                      // no printer
        {(dir / "missing" / "out.prn").string(), false, true},  // a file that cannot be opened
        {(dir / "folder").string(), false, true},
        {"/dev/full", true, false},  // a file that cannot be written
        {"|", false, true},          // no command
        {"|exit 3", true, true},     // a command that fails
        {"|no-such-command-anywhere 2>/dev/null", true, true},
        {"|exit 0", true, false},  // a command that reads nothing: the pipe breaks
    };
    // A broken pipe must not end the program, whatever SIGPIPE is set to.
    auto oldHandler = std::signal(SIGPIPE, SIG_DFL);
    for (const Case& c : cases) {
        useSink(c.sink);
        EXPECT_EQ(pc::bios::openPrinter(), c.opens) << c.sink;
        if (!c.opens) continue;
        pc::bios::printBytes(std::string(1 << 20, 'p'));
        EXPECT_FALSE(pc::bios::printBytes("more")) << c.sink;
        EXPECT_FALSE(pc::bios::closePrinter()) << c.sink;
        // The next job starts afresh.
        EXPECT_TRUE(pc::bios::openPrinter()) << c.sink;
        EXPECT_EQ(pc::bios::closePrinter(), !c.emptyJobFails) << c.sink;
    }
    std::signal(SIGPIPE, oldHandler);
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A printer left open when the machine is switched off still ends its job.
TEST_F(PrinterTest, ShutdownEndsARunningJob) {
    fs::path jobs = dir / "jobs.txt";
    useSink("|cat > " + quoted(jobs));
    ASSERT_TRUE(pc::bios::openPrinter());
    pc::bios::printBytes("left open");
    pc::shutdown();
    EXPECT_EQ(readHostFile(jobs), "left open");
}

// Without TORVA_LPT1 the printer is lp's default destination, when lpstat
// names one; lpstat is asked in the C locale, whose words we read.
TEST_F(PrinterTest, UnsetPrintsThroughLpWhenADefaultPrinterExists) {
    fs::path printed = dir / "printed.txt";
    support::ScopedEnvironment noSetting("TORVA_LPT1", std::nullopt);
    support::ScopedEnvironment onlyOurPrograms("PATH", (dir / "bin").string());
    support::ScopedEnvironment german("LANG", "de_DE.UTF-8");
    fs::create_directories(dir / "bin");
    useSink(std::nullopt);
    EXPECT_FALSE(printJob("no lpstat at all"));

    program("lp", "/bin/cat >> " + quoted(printed));
    program("lpstat", "echo 'no system default destination'");
    EXPECT_FALSE(printJob("no default"));

    program("lpstat",
            "[ \"$LC_ALL\" = C ] || exit 1\n"
            "echo 'device for office: ipp://printer/'\n"
            "echo 'system default destination: office'");
    EXPECT_TRUE(printJob("one job\f"));
    EXPECT_EQ(readHostFile(printed), "one job\f");

    program("lp", "/bin/cat > /dev/null; exit 1");
    EXPECT_FALSE(printJob("lp refuses"));

    program("lpstat", "echo 'system default destination: office'; exit 1");
    EXPECT_FALSE(printJob("lpstat fails"));
}

// Whether every process of the process group `group` has ended (is gone,
// or a zombie its parent has not reaped yet).
bool groupEnded(pid_t group) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid pgrp ...
        size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        std::string state;
        pid_t parent = 0, processGroup = 0;
        rest >> state >> parent >> processGroup;
        if (processGroup == group && state != "Z") return false;
    }
    return true;
}

// A printer that takes no bytes, or a command that does not end, is not
// ready after TORVA_LPT1_TIMEOUT: the command and what it started are
// ended (SIGTERM; SIGKILL the grace later for one that ignores it, here
// made short), and the machine's timer ticks on while it waits.
TEST_F(PrinterTest, ACommandThatHangsIsNotReadyAfterTheTimeout) {
    support::ScopedEnvironment timeout("TORVA_LPT1_TIMEOUT", "0.3");
    struct Case {
        const char* what;
        std::string command;
        size_t bytes;  // more than a pipe holds: the command must read them
    } cases[] = {
        {"a command that never ends", "sleep 30 & sleep 30", 10},
        {"a command that reads nothing", "sleep 30 & sleep 30", 1 << 20},
        {"a command that ignores SIGTERM", "trap '' TERM; sleep 30 & sleep 30", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path pids = dir / "pids";
        fs::remove(pids);
        useSink("|echo $$ > " + quoted(pids) + "; " + c.command);
        pc::bios::printer.killGrace = std::chrono::milliseconds(200);
        int ticks = 0;
        pc::machine().setVector(0x1C, [&](pc::CpuRegisters&) { ++ticks; });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(printJob(std::string(c.bytes, 'p')));
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_LT(waited, std::chrono::seconds(10)) << "not the command's 30 seconds";
        EXPECT_GT(ticks, 3);
        std::ifstream shell(pids);
        pid_t pid = 0;
        ASSERT_TRUE(shell >> pid);
        // Nothing of the command is left: the shell and what it started.
        EXPECT_TRUE(groupEnded(pid));
    }
}

TEST_F(PrinterTest, TimeoutSetting) {
    using std::chrono::milliseconds;
    struct Case {
        const char* text;
        milliseconds timeout;
    } cases[] = {
        {"2", milliseconds(2000)},      {"0.5", milliseconds(500)},    {"90", milliseconds(90000)},
        {nullptr, milliseconds(30000)}, {"", milliseconds(30000)},     {"0", milliseconds(30000)},
        {"-3", milliseconds(30000)},    {"soon", milliseconds(30000)}, {"2 s", milliseconds(30000)},
        {"1e9", milliseconds(30000)},   {"nan", milliseconds(30000)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::bios::printerTimeoutOf(c.text), c.timeout) << (c.text ? c.text : "unset");
}

// TORVA_LPT1 from the environment, when the boot options name no sink.
TEST_F(PrinterTest, SettingComesFromTheEnvironment) {
    support::ScopedEnvironment setting("TORVA_LPT1", (dir / "env.prn").string());
    useSink(std::nullopt);
    EXPECT_TRUE(printJob("from the environment"));
    EXPECT_EQ(readHostFile(dir / "env.prn"), "from the environment");
}

}  // namespace
