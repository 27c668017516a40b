#include "pc/host/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "pc/machine/posix_io.h"

extern char** environ;

namespace pc::host {

namespace {

// Ctrl-C and Ctrl-\ ignored while it lives; the child gets what was there before.
class IgnoreInterrupts {
  public:
    IgnoreInterrupts() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &savedInt_);
        sigaction(SIGQUIT, &ignore, &savedQuit_);
    }
    ~IgnoreInterrupts() { restore(); }
    IgnoreInterrupts(const IgnoreInterrupts&) = delete;
    IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

    void restore() const {
        sigaction(SIGINT, &savedInt_, nullptr);
        sigaction(SIGQUIT, &savedQuit_, nullptr);
    }

  private:
    struct sigaction savedInt_ {};
    struct sigaction savedQuit_ {};
};

// The terminal on standard input as it was, put back when it goes. A child
// may leave it raw, or in a process group of its own in the foreground
// (a shell with job control that was killed): both are undone. SIGTTOU is
// ignored meanwhile, so that a process outside the foreground may do it.
class KeptTerminal {
  public:
    explicit KeptTerminal(bool wanted) {
        if (!wanted || !isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &modes_) != 0) return;
        group_ = tcgetpgrp(STDIN_FILENO);
        kept_ = true;
    }
    ~KeptTerminal() {
        if (!kept_) return;
        struct sigaction ignore {
        }, saved{};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGTTOU, &ignore, &saved);
        if (group_ > 0 && tcgetpgrp(STDIN_FILENO) != group_) tcsetpgrp(STDIN_FILENO, group_);
        tcsetattr(STDIN_FILENO, TCSANOW, &modes_);
        sigaction(SIGTTOU, &saved, nullptr);
    }
    KeptTerminal(const KeptTerminal&) = delete;
    KeptTerminal& operator=(const KeptTerminal&) = delete;

  private:
    bool kept_ = false;
    termios modes_{};
    pid_t group_ = -1;
};

struct Pipe {
    int fd[2] = {-1, -1};
    ~Pipe() {
        for (int f : fd)
            if (f >= 0) close(f);
    }
    void closeEnd(int i) {
        if (fd[i] >= 0) close(fd[i]);
        fd[i] = -1;
    }
};

// Ours, with the given entries in place of the variables they name.
std::vector<std::string> childEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> entries;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = std::any_of(extra.begin(), extra.end(), [&](const std::string& x) {
            return x.compare(0, name.size(), name) == 0;
        });
        if (!replaced) entries.push_back(std::move(entry));
    }
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& t : texts) pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In the child, between fork and execve: only async-signal-safe calls.
[[noreturn]] void becomeTheProgram(const ChildRequest& request, const std::string& path,
                                   char** argv, char** envp, const IgnoreInterrupts& interrupts,
                                   int report) {
    interrupts.restore();
    // What a shell gives a program it starts, whatever the caller ignores.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    if (request.stopIgnored) signal(SIGTSTP, SIG_IGN);
    if (request.input >= 0 && request.input != STDIN_FILENO) dup2(request.input, STDIN_FILENO);
    for (int fd : request.inherited) fcntl(fd, F_SETFD, 0);
    execve(path.c_str(), argv, envp);
    int error = errno;
    [[maybe_unused]] ssize_t written = write(report, &error, sizeof error);
    _exit(127);
}

}  // namespace

ChildEnd runChild(const ChildRequest& request) {
    ChildEnd end;
    const std::string path = request.program.string();
    std::vector<std::string> args =
        request.argv.empty() ? std::vector<std::string>{path} : request.argv;
    std::vector<std::string> environment = childEnvironment(request.environment);
    std::vector<char*> argv = pointersTo(args);
    std::vector<char*> envp = pointersTo(environment);

    Pipe report;
    if (pipe2(report.fd, O_CLOEXEC) != 0) {
        end.forkError = errno;
        return end;
    }
    KeptTerminal terminal(request.keepTerminal);
    IgnoreInterrupts interrupts;
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) {
        end.forkError = errno;
        return end;
    }
    if (child == 0)
        becomeTheProgram(request, path, argv.data(), envp.data(), interrupts, report.fd[1]);
    report.closeEnd(1);

    int error = 0;
    const ssize_t got = readRetried(report.fd[0], &error, sizeof error);

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (got == static_cast<ssize_t>(sizeof error)) {
        end.execError = error;
        return end;
    }
    if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

}  // namespace pc::host
