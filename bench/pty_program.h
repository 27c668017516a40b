#pragma once
// Whole-process measurements on a pseudo-terminal of 80 x 25: a child that
// runs a program (one of ours on the emulated PC, or a peer such as less)
// with the pty as its terminal, what it sends read back, its peak memory.

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct PtyChild {
    pid_t pid = -1;
    int master = -1;
    std::string seen;  // everything the child sent so far
};

// Starts `child` (which ends the process with its result) on a new pty,
// TERM xterm-256color and colours on.
inline PtyChild startOnPty(const std::function<int()>& child) {
    PtyChild c;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    c.pid = forkpty(&c.master, nullptr, nullptr, &size);
    if (c.pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        unsetenv("NO_COLOR");
        _exit(child());
    }
    return c;
}

// Reads what the child sends until all of `marks` have been seen since
// `from` (an offset in c.seen) or `limit` has passed; true when they were.
inline bool waitFor(PtyChild& c, const std::vector<std::string>& marks, size_t from,
                    std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto until = Clock::now() + limit;
    auto allSeen = [&] {
        for (const std::string& mark : marks)
            if (c.seen.find(mark, from) == std::string::npos) return false;
        return true;
    };
    char buffer[65536];
    while (!allSeen()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) return false;
        pollfd p{c.master, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        ssize_t n = read(c.master, buffer, sizeof buffer);
        if (n <= 0) return allSeen();
        c.seen.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

inline void send(PtyChild& c, const std::string& bytes) {
    [[maybe_unused]] ssize_t n = write(c.master, bytes.data(), bytes.size());
}

// The child's peak resident set (VmHWM) in KiB, or -1.
inline long peakKiB(const PtyChild& c) {
    std::ifstream status("/proc/" + std::to_string(c.pid) + "/status");
    std::string word;
    while (status >> word)
        if (word == "VmHWM:") {
            long kib = -1;
            status >> kib;
            return kib;
        }
    return -1;
}

// Waits up to `limit` for the child to end (reading what it sends), then
// ends it; its exit status, or -1 when it had to be killed.
inline int finish(PtyChild& c, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto until = Clock::now() + limit;
    int status = 0;
    char buffer[4096];
    while (Clock::now() < until) {
        if (waitpid(c.pid, &status, WNOHANG) == c.pid) {
            close(c.master);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        pollfd p{c.master, POLLIN, 0};
        // A closed pty: the child is on its way out.
        if (poll(&p, 1, 20) > 0 && read(c.master, buffer, sizeof buffer) <= 0) usleep(10000);
    }
    kill(c.pid, SIGKILL);
    waitpid(c.pid, &status, 0);
    close(c.master);
    return -1;
}

}  // namespace bench
