#pragma once
// Drives a program on a real terminal for tests: a tmux server of its own
// (a private socket, no user configuration) with one window of 80 x 25
// running a shell command under a chosen TERM. Keys go in with send-keys
// (tmux key names, literal text, or raw bytes), the screen comes back with
// capture-pane, with or without the colour escapes.
//
// The server's socket lives in a scratch directory of the session's own
// (TMUX_TMPDIR), never in the system's tmux directory. When the session
// object goes, the server is killed, every process the pane started has
// ended (those that outlive the hang-up are killed), and the scratch
// directory is removed.
//
// tmux runs without a shell of ours in between: every tmux call is an
// argument vector. Only `command`, written by the test, is run by sh.

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "support/run_program.h"

namespace tmux {

using support::Result;
using support::runProgram;

inline bool available() {
    return runProgram({"tmux", "-V"}).status == 0;
}

// Whether a process other than a zombie is left in the process group or the
// session `leader` heads (a pane's processes: tmux starts each pane as a
// session leader of its own), of any name or named `name`.
inline bool paneProcessesLeft(pid_t leader, const std::string& name = "") {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        if (!std::getline(in, stat)) continue;
        // "pid (name) state ppid pgrp session ..."; the name may hold anything.
        size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(stat.substr(close + 1));
        char state = 0;
        long parent = 0, group = 0, session = 0;
        if (!(fields >> state >> parent >> group >> session)) continue;
        if (state == 'Z' || (group != leader && session != leader)) continue;
        size_t open = stat.find('(');
        if (name.empty() || stat.substr(open + 1, close - open - 1) == name) return true;
    }
    return false;
}

struct Options {
    std::string term = "tmux-256color";  // the window's TERM (tmux's default-terminal)
    std::map<std::string, std::string> env;
    int width = 80, height = 25;
};

class Session {
  public:
    using Millis = std::chrono::milliseconds;

    Session(const std::string& command, const Options& options = {}) {
        static std::atomic<int> counter{0};
        socket_ = "torva-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "torva-tmux-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            startError_ = "cannot make a directory for the tmux socket: " + pattern;
            return;
        }
        tmuxDir_ = pattern;
        std::vector<std::string> args = {"set-option",
                                         "-g",
                                         "default-terminal",
                                         options.term,
                                         ";",
                                         "new-session",
                                         "-d",
                                         "-s",
                                         "main",
                                         "-x",
                                         std::to_string(options.width),
                                         "-y",
                                         std::to_string(options.height)};
        for (const auto& [name, value] : options.env) {
            args.push_back("-e");
            args.push_back(name + "=" + value);
        }
        args.push_back(command);
        Result r = tmux(args, true);
        started_ = r.status == 0;
        startError_ = r.output;
        if (started_) panePid_ = std::atoi(display("#{pane_pid}").c_str());
    }
    ~Session() {
        if (tmuxDir_.empty()) return;
        tmux({"kill-server"});
        if (panePid_ > 1) {
            // The hang-up ends the pane's processes; what ignores it is killed.
            if (!waitUntil([&] { return !paneProcessesLeft(panePid_); }, Millis(3000))) {
                kill(-panePid_, SIGKILL);
                waitUntil([&] { return !paneProcessesLeft(panePid_); }, Millis(3000));
            }
        }
        std::error_code ignored;
        std::filesystem::remove_all(tmuxDir_, ignored);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool started() const { return started_; }
    const std::string& startError() const { return startError_; }
    // The directory that holds the server's socket, and the socket's name.
    const std::filesystem::path& socketDirectory() const { return tmuxDir_; }
    const std::string& socketName() const { return socket_; }

    // tmux key names: "F1", "C-Home", "M-c", "Enter", "a" ...
    void sendKeys(const std::vector<std::string>& keys) const {
        std::vector<std::string> args = {"send-keys", "-t", "main"};
        args.insert(args.end(), keys.begin(), keys.end());
        tmux(args);
    }
    void sendKey(const std::string& key) const { sendKeys({key}); }
    // Text as typed, each character itself (UTF-8 included).
    void sendText(const std::string& text) const { tmux({"send-keys", "-t", "main", "-l", text}); }
    // Text pasted at once, as a terminal sends a paste: with `bracketed`
    // between the paste brackets when the program asked for them (mode 2004).
    void paste(const std::string& text, bool bracketed) const {
        tmux({"set-buffer", "-b", "paste", "--", text});
        std::vector<std::string> args = {"paste-buffer", "-d", "-b", "paste", "-t", "main"};
        if (bracketed) args.push_back("-p");
        tmux(args);
    }
    // Raw bytes, sent as they are.
    void sendBytes(const std::string& bytes) const {
        std::vector<std::string> args = {"send-keys", "-t", "main", "-H"};
        for (unsigned char c : bytes) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x", c);
            args.push_back(hex);
        }
        tmux(args);
    }

    // The visible screen, one line per row; with `escapes` the SGR colour and
    // attribute sequences are kept in.
    std::string capture(bool escapes = false) const {
        std::vector<std::string> args = {"capture-pane", "-p", "-t", "main"};
        if (escapes) args.push_back("-e");
        return tmux(args).output;
    }
    std::vector<std::string> lines(bool escapes = false) const {
        std::vector<std::string> rows;
        std::istringstream in(capture(escapes));
        for (std::string line; std::getline(in, line);) rows.push_back(line);
        return rows;
    }
    // Row 1-25, without the colour escapes; empty when beyond the screen.
    std::string row(int number) const {
        auto rows = lines();
        return number >= 1 && number <= static_cast<int>(rows.size()) ? rows[number - 1] : "";
    }

    // A tmux format about the window, e.g. "#{cursor_x} #{cursor_y}".
    std::string display(const std::string& format) const {
        std::string out = tmux({"display-message", "-p", "-t", "main", format}).output;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    }

    // Everything the pane's program writes from now on, appended to `path`
    // as it comes (the command runs in sh; the path is the test's own).
    void recordOutput(const std::filesystem::path& path) const {
        tmux({"pipe-pane", "-t", "main", "-o", "cat >>'" + path.string() + "'"});
    }

    void resize(int width, int height) const {
        tmux({"resize-window", "-t", "main", "-x", std::to_string(width), "-y",
              std::to_string(height)});
    }

    // Waits until `condition` holds, at most `timeout`.
    static bool waitUntil(const std::function<bool()>& condition, Millis timeout = Millis(10000)) {
        auto until = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (condition()) return true;
            if (std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(Millis(20));
        }
    }
    bool waitForText(const std::string& text, Millis timeout = Millis(10000),
                     bool escapes = false) const {
        return waitUntil([&] { return capture(escapes).find(text) != std::string::npos; }, timeout);
    }

  private:
    Result tmux(std::vector<std::string> args, bool withErrors = false) const {
        args.insert(args.begin(), {"tmux", "-u", "-L", socket_, "-f", "/dev/null"});
        return runProgram(args, withErrors,
                          {{"LC_ALL", "C.UTF-8"}, {"TMUX_TMPDIR", tmuxDir_.string()}});
    }

    std::string socket_;
    std::filesystem::path tmuxDir_;
    pid_t panePid_ = 0;
    bool started_ = false;
    std::string startError_;
};

}  // namespace tmux
