// Whole-process figures of the menu on a pseudo-terminal, over several
// runs: the time from the start of torva to its first full main screen
// (titles, boxes, notice, clock), and, once it idles on that screen, its
// CPU share of one core (from the scheduler's nanosecond account, not 10 ms
// ticks) and the bytes it sends per second. Each figure is reported with
// its spread over the runs (fastest, median, slowest). MENU.CNF exists, so
// no help pages come first. TORVA_BENCH_RUNS sets the number of runs
// (default 5), TORVA_BENCH_IDLE_SECONDS the idle window of each (default 10).
//
// And the start in a menu directory that also holds 100,000 files of long
// names (TORVA_BENCH_FILES), against the start in the small directory, the
// two taken in turns in the same run; goal: its median at most 2 x the
// small directory's (the start looks up DIALO.EXE and MENU.CNF there, and
// a name that cannot be an alias needs no names made).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "menu_directory.h"
#include "pty_process.h"

namespace {

using bench::Clock;
using bench::PtyProcess;
using namespace std::chrono_literals;

struct Figures {
    double startupMs = -1;
    double idleCpuPercent = -1;
    double idleBytesPerSecond = -1;
};

Figures measure(const bench::MenuDirectory& dir, int idleSeconds) {
    Figures figures;
    std::string torva = std::string(TORVA_BIN_DIR) + "/torva";
    Clock::time_point start = Clock::now();
    PtyProcess run(PtyProcess::program({torva}),
                   {{"TERM", "xterm-256color"}, {"NO_COLOR", ""}, {"TORVA_TRACE", ""}},
                   dir.path.string());
    if (!run.started()) return figures;

    // The first full main screen: notice, function box and the running clock.
    const std::regex clock("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]");
    std::string seen;
    bool full = false;
    while (!full && Clock::now() - start < 20s) {
        seen += run.readFor(2ms);  // fine steps: the figure is a few milliseconds
        full = seen.find("Rel 2.1") != std::string::npos &&
               seen.find("F10 DOS") != std::string::npos && std::regex_search(seen, clock);
    }
    if (!full) return figures;
    figures.startupMs = bench::milliseconds(Clock::now() - start);
    if (idleSeconds == 0) return figures;

    // Let it settle, then count over the idle window.
    run.readFor(1s);
    double cpuBefore = run.cpuNanoseconds();
    Clock::time_point from = Clock::now();
    size_t bytes = run.readFor(std::chrono::seconds(idleSeconds)).size();
    double wall = std::chrono::duration<double>(Clock::now() - from).count();
    figures.idleCpuPercent = (run.cpuNanoseconds() - cpuBefore) / (wall * 1e9) * 100.0;
    figures.idleBytesPerSecond = static_cast<double>(bytes) / wall;
    return figures;
}

int setting(const char* name, int byDefault) {
    const char* configured = std::getenv(name);
    return configured ? std::max(1, std::atoi(configured)) : byDefault;
}

// Fastest, median and slowest.
struct Spread {
    double low, median, high;
};

Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

void report(benchmark::State& state, const char* name, const std::vector<double>& values) {
    Spread s = spreadOf(values);
    state.counters[std::string(name) + "_min"] = s.low;
    state.counters[std::string(name) + "_median"] = s.median;
    state.counters[std::string(name) + "_max"] = s.high;
}

void MainScreenStartupAndIdle(benchmark::State& state) {
    int runs = setting("TORVA_BENCH_RUNS", 5);
    int idleSeconds = setting("TORVA_BENCH_IDLE_SECONDS", 10);
    bench::MenuDirectory dir("torva-startup-bench");
    std::vector<double> startup, cpu, bytes;
    for (auto _ : state) {
        for (int i = 0; i < runs; ++i) {
            Figures f = measure(dir, idleSeconds);
            if (f.startupMs < 0) {
                state.SkipWithError("torva did not show its main screen");
                return;
            }
            startup.push_back(f.startupMs);
            cpu.push_back(f.idleCpuPercent);
            bytes.push_back(f.idleBytesPerSecond);
        }
        state.SetIterationTime(spreadOf(startup).median / 1000.0);
    }
    report(state, "startup_ms", startup);
    report(state, "idle_cpu_percent", cpu);
    report(state, "idle_bytes_per_s", bytes);
    state.counters["runs"] = runs;
    // The limits the idle main screen has to keep, in its worst run.
    bool within = spreadOf(cpu).high < 0.05 && spreadOf(bytes).high <= 12;
    state.SetLabel(within ? "idle within 0.05% CPU and 12 B/s" : "IDLE OVER LIMIT");
}

BENCHMARK(MainScreenStartupAndIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void StartupInALargeMenuDirectory(benchmark::State& state) {
    int runs = setting("TORVA_BENCH_RUNS", 5);
    int files = setting("TORVA_BENCH_FILES", 100000);
    bench::MenuDirectory small("torva-startup-small"), large("torva-startup-large");
    for (int i = 0; i < files; ++i) {
        std::string name = (large.path / ("a file of a long name " + std::to_string(i) + ".txt"));
        int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
        if (fd >= 0) ::close(fd);
    }
    std::vector<double> smallMs, largeMs;
    for (auto _ : state) {
        for (int i = 0; i < runs; ++i) {
            Figures inSmall = measure(small, 0), inLarge = measure(large, 0);
            if (inSmall.startupMs < 0 || inLarge.startupMs < 0) {
                state.SkipWithError("torva did not show its main screen");
                return;
            }
            smallMs.push_back(inSmall.startupMs);
            largeMs.push_back(inLarge.startupMs);
        }
        state.SetIterationTime(spreadOf(largeMs).median / 1000.0);
    }
    report(state, "small_dir_startup_ms", smallMs);
    report(state, "large_dir_startup_ms", largeMs);
    const double ratio = spreadOf(largeMs).median / spreadOf(smallMs).median;
    state.counters["ratio"] = ratio;
    state.counters["files"] = files;
    state.SetLabel(ratio <= 2 ? "within 2 x the small directory" : "OVER 2 x THE SMALL DIRECTORY");
}

BENCHMARK(StartupInALargeMenuDirectory)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
