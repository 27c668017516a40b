/*
 * Starts a program with fork and execv, waits for it and tells a failed exec from a program that
 * ran. The child sends the errno of a failed exec through a pipe; the parent reads that first and
 * then reaps the child, ignoring SIGINT and SIGQUIT until it returns.
 */
#include "signon/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace signon {

namespace {

// Ignores the terminal's interrupt keys while it lives; the child gets them.
class IgnoreInterrupts {
  public:
    IgnoreInterrupts() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &savedInt_);
        sigaction(SIGQUIT, &ignore, &savedQuit_);
    }
    ~IgnoreInterrupts() {
        sigaction(SIGINT, &savedInt_, nullptr);
        sigaction(SIGQUIT, &savedQuit_, nullptr);
    }
    IgnoreInterrupts(const IgnoreInterrupts&) = delete;
    IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

    const struct sigaction& savedInt() const { return savedInt_; }
    const struct sigaction& savedQuit() const { return savedQuit_; }

  private:
    struct sigaction savedInt_ {};
    struct sigaction savedQuit_ {};
};

}  // namespace

ChildResult runAndWait(const std::filesystem::path& program, const std::vector<std::string>& argv) {
    ChildResult result;
    std::vector<std::string> args =
        argv.empty() ? std::vector<std::string>{program.string()} : argv;
    // The pointers lead into the strings of args, which must stay unchanged until the exec.
    std::vector<char*> pointers;
    for (std::string& a : args) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    std::string path = program.string();

    // A pipe closed on exec tells the parent whether the exec worked.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        result.failure = std::strerror(errno);
        return result;
    }
    // Set before the fork, so that no interrupt key can end the parent once a child is running.
    IgnoreInterrupts ignoring;
    pid_t child = fork();
    if (child < 0) {
        result.failure = std::strerror(errno);
        close(report[0]);
        close(report[1]);
        return result;
    }
    if (child == 0) {
        // Ignored signals stay ignored across exec, so the child has to put the saved actions back
        // first.
        sigaction(SIGINT, &ignoring.savedInt(), nullptr);
        sigaction(SIGQUIT, &ignoring.savedQuit(), nullptr);
        close(report[0]);
        execv(path.c_str(), pointers.data());
        int error = errno;
        ssize_t ignored = write(report[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    // With this end still open in the parent, the read below would never see the end of the pipe.
    close(report[1]);
    int error = 0;
    ssize_t got;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);

    int status = 0;
    // A child whose exec failed is reaped here too.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A full int is the errno of a failed exec; got is 0 when a successful exec closed the pipe.
    // An exit code of 127 without that report is thus the program's own.
    if (got == static_cast<ssize_t>(sizeof error)) {
        result.failure = std::strerror(error);
        return result;
    }
    result.started = true;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

ChildResult runShellCommand(const std::string& command) {
    return runAndWait("/bin/sh", {"sh", "-c", command});
}

}  // namespace signon
