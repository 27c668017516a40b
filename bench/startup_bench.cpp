// The time from the start of a program on a pseudo-terminal of 80 x 25 to
// its first complete screen: from just before the exec to the last byte
// before the output has been quiet for 50 ms (the time at which the quiet
// is seen, less the 50 ms). torva starts on its main screen (MENU.CNF
// exists, so no help pages come first); its peer is `dialog --menu`, timed
// the same way in the same run, the two taking turns. Each figure is given
// as fastest, median and slowest of the runs; goal: torva's median at most
// twice dialog's. TORVA_BENCH_RUNS sets the number of runs of each
// (default 10).
//
// Usage: startup_bench

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "menu_directory.h"
#include "pty_process.h"

namespace {

using bench::Clock;
using bench::PtyProcess;
using namespace std::chrono_literals;

constexpr auto quiet = 50ms;

// Milliseconds from the exec to the first complete screen, which must hold
// `expected`; none when it does not come within the time.
std::optional<double> startUp(const std::vector<std::string>& argv,
                              const std::map<std::string, std::string>& env,
                              const std::string& directory, const std::string& expected) {
    Clock::time_point start = Clock::now();
    PtyProcess run(PtyProcess::program(argv), env, directory);
    if (!run.started()) return std::nullopt;
    std::string seen;
    Clock::time_point last{};
    char buffer[8192];
    while (Clock::now() - start < 20s) {
        int wait = 1000;
        if (!seen.empty()) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                quiet - (Clock::now() - last));
            if (left.count() <= 0) break;
            wait = static_cast<int>(left.count());
        }
        pollfd p{run.terminal(), POLLIN, 0};
        if (poll(&p, 1, wait) <= 0) continue;
        ssize_t n = read(run.terminal(), buffer, sizeof buffer);
        if (n <= 0) return std::nullopt;
        seen.append(buffer, static_cast<size_t>(n));
        last = Clock::now();
    }
    if (seen.find(expected) == std::string::npos) return std::nullopt;
    return bench::milliseconds(last - start);
}

struct Spread {
    double low = -1, median = -1, high = -1;
};

Spread spreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

void print(const char* what, const Spread& s) {
    std::printf("  %-16s median %6.2f ms (fastest %6.2f, slowest %6.2f)\n", what, s.median, s.low,
                s.high);
}

bool installed(const char* program) {
    std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace

int main() {
    const char* configured = std::getenv("TORVA_BENCH_RUNS");
    const int runs = configured ? std::max(1, std::atoi(configured)) : 10;
    bench::MenuDirectory dir("torva-startup-bench");
    const std::string torva = std::string(TORVA_BIN_DIR) + "/torva";
    const std::map<std::string, std::string> env = {
        {"TERM", "xterm-256color"}, {"LC_ALL", "C.UTF-8"}, {"NO_COLOR", ""}, {"TORVA_TRACE", ""}};
    const bool haveDialog = installed("dialog");

    std::vector<double> ours, peers;
    for (int i = 0; i < runs; ++i) {
        std::optional<double> t = startUp({torva}, env, dir.path.string(), "F10 DOS");
        if (!t) {
            std::printf("torva did not show its main screen\n");
            return 1;
        }
        ours.push_back(*t);
        if (!haveDialog) continue;
        std::optional<double> d = startUp({"dialog", "--menu", "Pick one", "20", "50", "10", "1",
                                           "One", "2", "Two", "3", "Three", "4", "Four"},
                                          env, dir.path.string(), "Pick one");
        if (d) peers.push_back(*d);
    }

    Spread torvaSpread = spreadOf(ours), dialogSpread = spreadOf(peers);
    std::printf("exec to the first complete screen (quiet for %lld ms), %d runs each:\n",
                static_cast<long long>(quiet.count()), runs);
    print("torva", torvaSpread);
    bool met = true;
    if (dialogSpread.median > 0) {
        print("dialog --menu", dialogSpread);
        double ratio = torvaSpread.median / dialogSpread.median;
        std::printf("  torva takes %.2f x dialog's time (goal <= 2)\n", ratio);
        met = ratio <= 2;
    } else {
        std::printf("  dialog is not installed: no peer (apt-get install dialog)\n");
    }
    std::printf("%s\n", met ? "all goals met" : "GOALS MISSED");
    return met ? 0 : 1;
}
