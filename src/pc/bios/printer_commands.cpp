// Host commands for LPT1, started with posix_spawnp: no shell ever reads an
// argument here (the one shell LPT1 runs is the user's own TORVA_LPT1
// command, handed over as one argument of /bin/sh -c by the caller).

#include "pc/bios/printer_commands.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "pc/bios/timer_tick.h"
#include "pc/machine/posix_io.h"

extern char** environ;

namespace pc::bios {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view defaultLine = "system default destination: ";
constexpr int lpstatSeconds = 10;

class FileActions {
  public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
  public:
    // The command starts with every signal unblocked and SIGPIPE back at
    // its default, whatever this process does with them; with `ownGroup`
    // in a process group of its own, so that all of it can be ended.
    explicit SpawnAttributes(bool ownGroup) {
        posix_spawnattr_init(&attributes_);
        sigset_t none, defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (ownGroup) {
            posix_spawnattr_setpgroup(&attributes_, 0);
            flags |= POSIX_SPAWN_SETPGROUP;
        }
        posix_spawnattr_setflags(&attributes_, flags);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes_; }

  private:
    posix_spawnattr_t attributes_;
};

// The NULL-ended array of pointers into `texts` that exec takes.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& t : texts) pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Starts `argv` with `input` as its standard input and `output` as its
// standard output (-1: /dev/null); its errors go to /dev/null.
bool spawn(const std::vector<std::string>& argv, int input, int output, char** environment,
           bool ownGroup, pid_t& pid) {
    if (argv.empty()) return false;
    FileActions actions;
    if (input >= 0)
        posix_spawn_file_actions_adddup2(actions.get(), input, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(actions.get(), output, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    SpawnAttributes attributes(ownGroup);
    std::vector<std::string> copies = argv;
    std::vector<char*> args = pointersTo(copies);
    return posix_spawnp(&pid, args[0], actions.get(), attributes.get(), args.data(), environment) ==
           0;
}

// Waits for `pid`; true when it ended by itself with status 0.
bool succeeded(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int millisecondsUntil(Clock::time_point deadline) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::clamp<long>(left.count(), 0, timerTickInterval.count()));
}

// Waits until `fd` has one of `events`, a failure, or the deadline, calling
// `whileWaiting` meanwhile; false when the deadline came first.
bool waitForEvents(int fd, short events, Clock::time_point deadline,
                   const WhileWaiting& whileWaiting) {
    for (;;) {
        if (Clock::now() >= deadline) return false;
        struct pollfd watch {
            fd, events, 0
        };
        int ready = ::poll(&watch, fd < 0 ? 0 : 1, millisecondsUntil(deadline));
        if (whileWaiting) whileWaiting();
        if (ready > 0 || (ready < 0 && errno != EINTR)) return true;
    }
}

// Waits for `pid` to end until the deadline; true, with its status, when it
// did (or is no child to wait for: status -1).
bool waitForEnd(pid_t pid, Clock::time_point deadline, const WhileWaiting& whileWaiting,
                int& status) {
    // A descriptor that becomes readable when the process ends, where the
    // host has them; else a look every tick.
    int ends = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    bool ended = false;
    for (;;) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) {
            if (done < 0) status = -1;
            ended = true;
            break;
        }
        if (!waitForEvents(ends, POLLIN, deadline, whileWaiting)) break;
    }
    if (ends >= 0) ::close(ends);
    return ended;
}

// Ends the command and what it started in its group: SIGTERM, then SIGKILL
// once the grace is over; waited for.
void endCommand(pid_t pid, std::chrono::milliseconds grace, const WhileWaiting& whileWaiting) {
    ::kill(-pid, SIGTERM);
    int status = 0;
    bool ended = waitForEnd(pid, Clock::now() + grace, whileWaiting, status);
    ::kill(-pid, SIGKILL);
    if (!ended)
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
}

bool sigpipePending() {
    sigset_t pending;
    sigemptyset(&pending);
    return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

// The environment with LC_ALL=C, so that lpstat answers in the words we read.
std::vector<std::string> plainLocaleEnvironment() {
    std::vector<std::string> environment;
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, "LC_ALL=", 7) != 0) environment.emplace_back(*e);
    environment.emplace_back("LC_ALL=C");
    return environment;
}

// What `fd` gives until its end or the deadline; false when the deadline came first.
bool readUntilEnd(int fd, std::string& text, std::chrono::steady_clock::time_point deadline) {
    char block[512];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        struct pollfd watch {
            fd, POLLIN, 0
        };
        int ready = ::poll(&watch, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return false;
        if (ready < 0) return true;
        ssize_t got = readRetried(fd, block, sizeof block);
        if (got <= 0) return true;
        if (text.size() < 65536) text.append(block, static_cast<size_t>(got));
    }
}

}  // namespace

bool startPipedCommand(const std::vector<std::string>& argv, PipedCommand& command) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    pid_t pid = -1;
    bool started = spawn(argv, ends[0], -1, environ, true, pid);
    closeFd(ends[0]);
    if (!started) {
        closeFd(ends[1]);
        return false;
    }
    // Only our end waits for nothing: the command reads its end as it likes.
    ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    command.pid = pid;
    command.input = ends[1];
    return true;
}

bool finishPipedCommand(PipedCommand& command, std::chrono::milliseconds patience,
                        std::chrono::milliseconds grace, bool stopNow,
                        const WhileWaiting& whileWaiting) {
    closeFd(command.input);
    if (command.pid < 0) return false;
    pid_t pid = command.pid;
    command.pid = -1;
    int status = 0;
    if (!stopNow && waitForEnd(pid, Clock::now() + patience, whileWaiting, status))
        return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    endCommand(pid, grace, whileWaiting);
    return false;
}

bool writeAll(int fd, std::string_view bytes, std::chrono::milliseconds patience,
              const WhileWaiting& whileWaiting) {
    // SIGPIPE is held back for this thread while we write; a SIGPIPE that
    // our own write raised is taken off again before it is let through.
    sigset_t pipeSignal, saved;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &saved);
    bool pendingBefore = sigpipePending();
    bool ok = true;
    size_t done = 0;
    Clock::time_point deadline = Clock::now() + patience;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            deadline = Clock::now() + patience;
            if (whileWaiting) whileWaiting();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            if (waitForEvents(fd, POLLOUT, deadline, whileWaiting)) continue;
            ok = false;  // the reader took nothing for too long
            break;
        }
        if (n < 0 && errno == EPIPE && !pendingBefore) {
            struct timespec zero {};
            while (sigtimedwait(&pipeSignal, nullptr, &zero) < 0 && errno == EINTR) {
            }
        }
        ok = false;
        break;
    }
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    return ok;
}

std::string defaultPrinterName() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return "";
    std::vector<std::string> environment = plainLocaleEnvironment();
    std::vector<char*> envp = pointersTo(environment);
    pid_t pid = -1;
    bool started = spawn({"lpstat", "-d"}, -1, ends[1], envp.data(), false, pid);
    closeFd(ends[1]);
    if (!started) {
        closeFd(ends[0]);
        return "";
    }
    std::string text;
    bool ended = readUntilEnd(
        ends[0], text, std::chrono::steady_clock::now() + std::chrono::seconds(lpstatSeconds));
    closeFd(ends[0]);
    if (!ended) ::kill(pid, SIGKILL);
    bool ok = succeeded(pid) && ended;
    if (!ok) return "";
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (line.substr(0, defaultLine.size()) == defaultLine) {
            std::string name(line.substr(defaultLine.size()));
            while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
            return name;
        }
        start = end + 1;
    }
    return "";
}

}  // namespace pc::bios
