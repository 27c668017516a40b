// Running a host program as a child: fork, execv, wait. A close-on-exec
// pipe carries the errno of a failed execv back, so a program that cannot
// be started is a DOS error and not a child that ended with 127.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "pc/kernel/kernel_machine.h"
#include "pc/kernel/process_child.h"

namespace pc::kernel {

namespace {

// The terminal belongs to the child while it runs, on every way out.
struct TerminalHandover {
    Host& host;
    explicit TerminalHandover(Host& h) : host(h) { host.suspend(); }
    ~TerminalHandover() { host.resume(); }
    TerminalHandover(const TerminalHandover&) = delete;
    TerminalHandover& operator=(const TerminalHandover&) = delete;
};

// While the child runs, Ctrl-C and Ctrl-\ at the terminal are the child's;
// the waiting program ignores them, as a shell does.
struct IgnoreInterrupts {
    struct sigaction oldInt {
    }, oldQuit{};
    IgnoreInterrupts() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &oldInt);
        sigaction(SIGQUIT, &ignore, &oldQuit);
    }
    ~IgnoreInterrupts() {
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGQUIT, &oldQuit, nullptr);
    }
    IgnoreInterrupts(const IgnoreInterrupts&) = delete;
    IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;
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

}  // namespace

uint16_t startErrorOf(int hostError) {
    switch (hostError) {
        case ENOENT:
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG:
            return 2;
        case ENOEXEC:
            return 11;
        case ENOMEM:
        case E2BIG:
            return 8;
        default:
            return 5;
    }
}

uint16_t runHostChild(const std::filesystem::path& program, const std::vector<std::string>& argv,
                      ChildEnd& end) {
    std::vector<char*> args;
    std::vector<std::string> copies = argv;
    for (std::string& a : copies) args.push_back(a.data());
    args.push_back(nullptr);
    std::string programPath = program.string();

    Pipe status;
    if (pipe2(status.fd, O_CLOEXEC) != 0) return 8;

    TerminalHandover handover(kernelMachine().host());
    IgnoreInterrupts ignore;
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) return 8;
    if (child == 0) {
        signal(SIGINT, SIG_DFL);
        signal(SIGQUIT, SIG_DFL);
        execv(programPath.c_str(), args.data());
        int error = errno;
        [[maybe_unused]] ssize_t written = write(status.fd[1], &error, sizeof error);
        _exit(127);
    }
    status.closeEnd(1);

    int error = 0;
    ssize_t got;
    do got = read(status.fd[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);

    int waitStatus = 0;
    while (waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    if (got == static_cast<ssize_t>(sizeof error)) return startErrorOf(error);

    if (WIFEXITED(waitStatus)) {
        end.returnCode = static_cast<uint8_t>(WEXITSTATUS(waitStatus));
        end.endType = 0;
    } else {
        end.returnCode = WIFSIGNALED(waitStatus) ? static_cast<uint8_t>(WTERMSIG(waitStatus)) : 0;
        end.endType = 1;
    }
    return 0;
}

}  // namespace pc::kernel
