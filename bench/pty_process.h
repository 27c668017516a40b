#pragma once
// Whole-process measurements on a pseudo-terminal of 80 x 25 for the idle
// and start-up benchmarks: a program started on it with an environment of
// its own, what it sends read back with the time of each answer, its CPU
// time from the scheduler (nanoseconds, not 10 ms ticks) and its private
// memory.

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pty_program.h"

namespace bench {

// A program on a pty of its own, as an object that also times key round
// trips and reads the scheduler's CPU account and the private memory.
class PtyProcess {
  public:
    // Runs `run` in a child on a new pseudo-terminal with `env` set (an
    // empty value unsets), in `directory` when one is given.
    PtyProcess(const std::function<int()>& run, const std::map<std::string, std::string>& env,
               const std::string& directory = "") {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            // Only its own terminal: the other ptys of a run stay out of it.
            close_range(3, ~0U, 0);
            for (const auto& [name, value] : env) {
                if (value.empty())
                    unsetenv(name.c_str());
                else
                    setenv(name.c_str(), value.c_str(), 1);
            }
            if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
            _exit(run());
        }
    }
    // Runs a program: argv[0] is looked up on PATH.
    static std::function<int()> program(std::vector<std::string> argv) {
        return [argv] {
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            return 127;
        };
    }
    ~PtyProcess() { stop(); }
    PtyProcess(const PtyProcess&) = delete;
    PtyProcess& operator=(const PtyProcess&) = delete;

    bool started() const { return pid_ > 0; }
    int terminal() const { return master_; }
    pid_t pid() const { return pid_; }

    void send(const std::string& bytes) const {
        [[maybe_unused]] ssize_t n = write(master_, bytes.data(), bytes.size());
    }

    // Reads for `span`; the bytes read.
    std::string readFor(Clock::duration span) {
        std::string got;
        auto until = Clock::now() + span;
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0) return got;
            if (!readOnce(got, static_cast<int>(left.count()))) return got;
        }
    }

    // Reads until `text` has come, at most `timeout`; whether it came.
    bool waitFor(const std::string& text, Clock::duration timeout) {
        std::string got;
        auto until = Clock::now() + timeout;
        while (got.find(text) == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0) return false;
            readOnce(got, static_cast<int>(left.count()));
        }
        return true;
    }

    // Sends `keys` and times the answer: from the write to the last byte of
    // the output that follows, which ends once `expected` (when given) has
    // come and `quiet` passed without a byte. Negative when nothing (or not
    // what was expected) comes within `timeout`.
    double roundTrip(const std::string& keys, const std::string& expected = "",
                     Clock::duration quiet = std::chrono::milliseconds(40),
                     Clock::duration timeout = std::chrono::seconds(3)) {
        Clock::time_point sent = Clock::now();
        send(keys);
        std::string got;
        Clock::time_point last{};
        auto quietMs =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(quiet).count());
        auto answered = [&] { return !got.empty() && got.find(expected) != std::string::npos; };
        while (!answered() && Clock::now() - sent < timeout)
            if (readOnce(got, 50)) last = Clock::now();
        if (!answered()) return -1;
        while (readOnce(got, quietMs)) last = Clock::now();
        return milliseconds(last - sent);
    }

    // CPU time so far, in nanoseconds (the scheduler's account).
    double cpuNanoseconds() const {
        std::ifstream sched("/proc/" + std::to_string(pid_) + "/schedstat");
        double ns = 0;
        return sched >> ns ? ns : -1;
    }

    // Private memory, in KiB: the pages of its own it wrote (dirty), and
    // those of files only it maps (clean). Negative when unknown.
    struct Memory {
        long dirty = -1, clean = -1;
        long total() const { return dirty < 0 || clean < 0 ? -1 : dirty + clean; }
    };
    Memory privateMemory() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/smaps_rollup");
        Memory m;
        for (std::string line; std::getline(in, line);) {
            bool dirty = line.rfind("Private_Dirty:", 0) == 0;
            if (!dirty && line.rfind("Private_Clean:", 0) != 0) continue;
            std::istringstream fields(line.substr(line.find(':') + 1));
            (dirty ? m.dirty : m.clean) = 0;
            fields >> (dirty ? m.dirty : m.clean);
        }
        return m;
    }

    // Ends it (SIGTERM, then SIGKILL) and gives its status.
    int stop() {
        if (pid_ <= 0) return status_;
        if (!reaped()) kill(pid_, SIGTERM);
        for (int i = 0; i < 40 && !reaped(); ++i) readFor(std::chrono::milliseconds(50));
        if (!reaped()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status_, 0);
        }
        pid_ = -1;
        close(master_);
        return status_;
    }
    // Waits for its own end, reading what it sends meanwhile.
    int wait(Clock::duration timeout) {
        auto until = Clock::now() + timeout;
        while (pid_ > 0 && !reaped() && Clock::now() < until)
            readFor(std::chrono::milliseconds(50));
        return stop();
    }

  private:
    bool readOnce(std::string& got, int timeoutMs) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buffer[8192];
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;
        got.append(buffer, static_cast<size_t>(n));
        return true;
    }
    bool reaped() {
        if (!gone_ && waitpid(pid_, &status_, WNOHANG) == pid_) gone_ = true;
        return gone_;
    }

    pid_t pid_ = -1;
    bool gone_ = false;
    int master_ = -1;
    int status_ = 0;
};

struct Spread {
    double median = -1, worst = -1;
};

inline Spread spreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back()};
}

}  // namespace bench
