// The machine's child runner: how a child ended or why it never started,
// what it is given (input, environment, descriptors), the interrupt keys
// its own while it runs, and the terminal as it was after it.

#include "pc/host/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

using pc::host::ChildEnd;
using pc::host::ChildRequest;
using pc::host::runChild;

ChildRequest shell(const std::string& command) {
    ChildRequest request;
    request.program = "/bin/sh";
    request.argv = {"sh", "-c", command};
    return request;
}

TEST(ChildProcess, TellsHowTheChildEndedOrWhyItNeverStarted) {
    struct Case {
        const char* what;
        ChildRequest request;
        int exitCode, signal, execError;
    };
    ChildRequest missing;
    missing.program = "/no/such/program";
    ChildRequest notExecutable;
    notExecutable.program = "/etc/passwd";
    const Case cases[] = {
        {"an exit code", shell("exit 3"), 3, 0, 0},
        {"a signal", shell("kill -TERM $$"), 0, SIGTERM, 0},
        {"a missing program", missing, 0, 0, ENOENT},
        {"a file that is no program", notExecutable, 0, 0, EACCES},
    };
    for (const Case& c : cases) {
        const ChildEnd end = runChild(c.request);
        EXPECT_EQ(end.forkError, 0) << c.what;
        EXPECT_EQ(end.execError, c.execError) << c.what;
        EXPECT_EQ(end.exitCode, c.exitCode) << c.what;
        EXPECT_EQ(end.signal, c.signal) << c.what;
        EXPECT_EQ(end.ran(), c.execError == 0) << c.what;
    }
}

TEST(ChildProcess, GetsItsInputEnvironmentAndDescriptors) {
    int in[2], out[2];
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    ASSERT_EQ(write(in[1], "hello\n", 6), 6);
    close(in[1]);
    ChildRequest request =
        shell("read line; printf '%s %s %s' \"$line\" \"$TORVA_TEST\" \"$HOME\" >&$OUT");
    request.input = in[0];
    request.inherited = {out[1]};
    request.environment = {"TORVA_TEST=given", "HOME=/elsewhere", "OUT=" + std::to_string(out[1])};
    const ChildEnd end = runChild(request);
    close(in[0]);
    close(out[1]);
    EXPECT_TRUE(end.ran());
    EXPECT_EQ(end.exitCode, 0);
    char bytes[100] = {};
    ssize_t got = read(out[0], bytes, sizeof bytes - 1);
    close(out[0]);
    EXPECT_EQ(std::string(bytes, got > 0 ? static_cast<size_t>(got) : 0), "hello given /elsewhere");
    // Our own environment is as it was.
    EXPECT_EQ(std::getenv("TORVA_TEST"), nullptr);
}

TEST(ChildProcess, InterruptKeysAreTheChildsWhileItRuns) {
    // Ctrl-C at the terminal reaches the whole foreground group: here the
    // child sends it to us, and we wait on; the child's own is its default.
    const ChildEnd end = runChild(shell("kill -INT $PPID; kill -QUIT $PPID; kill -INT $$"));
    EXPECT_EQ(end.signal, SIGINT);
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "ours is back afterwards";
}

TEST(ChildProcess, TheTerminalIsAsItWasAfterTheChild) {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slave = ptsname(master);
    pid_t tester = fork();
    ASSERT_GE(tester, 0);
    if (tester == 0) {
        // A session of its own with the pseudo-terminal as its terminal.
        setsid();
        int tty = open(slave.c_str(), O_RDWR);
        if (tty < 0 || ioctl(tty, TIOCSCTTY, 0) != 0) _exit(10);
        dup2(tty, STDIN_FILENO);
        termios before{};
        tcgetattr(STDIN_FILENO, &before);
        ChildRequest request = shell("stty raw -echo -isig");
        request.keepTerminal = true;
        if (!runChild(request).ran()) _exit(11);
        termios after{};
        tcgetattr(STDIN_FILENO, &after);
        const bool same = after.c_lflag == before.c_lflag && after.c_iflag == before.c_iflag &&
                          after.c_oflag == before.c_oflag;
        _exit(same ? 0 : 12);
    }
    int status = 0;
    ASSERT_EQ(waitpid(tester, &status, 0), tester);
    close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
