// Whole-process figures of the menu on a pseudo-terminal: the time from
// the start of torva to its first full main screen (titles, boxes, notice,
// clock), and, once it idles on that screen, its CPU share of one core and
// the bytes it sends to the terminal per second. MENU.CNF exists, so no
// help pages come first. TORVA_BENCH_IDLE_SECONDS sets the idle window
// (default 10).

#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>

#include "bench_support.h"
#include "config/configuration.h"
#include "menucnf/menu_cnf.h"
#include "pc/headless/headless_host.h"
#include "pc/pc.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A directory holding a default MENU.CNF, written by the program's own code.
fs::path prepareMenuDirectory() {
    std::random_device random;
    fs::path dir = fs::temp_directory_path() / ("torva-bench-" + std::to_string(random()));
    fs::create_directories(dir);
    pc::headless::HeadlessHost host;
    pc::BootOptions options;
    options.drives = {{'C', dir}};
    options.workingDirectory = dir;
    pc::boot(host, options);
    config::applyDefaults();
    config::saveConfiguration();
    pc::shutdown();
    return dir;
}

// User and system CPU time of a process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command name in parentheses; utime and stime are 14 and 15.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n)
        if (n == 14 || n == 15) ticks += std::stol(field);
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Figures {
    double startupMs = -1;
    double idleCpuPercent = -1;
    double idleBytesPerSecond = -1;
};

Figures measure(const fs::path& dir, int idleSeconds) {
    Figures figures;
    std::string torva = std::string(TORVA_BIN_DIR) + "/torva";
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int terminal = -1;
    Clock::time_point start = Clock::now();
    pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
    if (child < 0) return figures;
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("TERM", "xterm-256color", 1);
        unsetenv("NO_COLOR");
        execl(torva.c_str(), "torva", static_cast<char*>(nullptr));
        _exit(127);
    }

    // The first full main screen: notice, function box and the running clock.
    const std::regex clock("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]");
    std::string seen;
    bool full = false;
    while (!full && Clock::now() - start < std::chrono::seconds(20)) {
        seen += bench::drain(terminal, std::chrono::milliseconds(50));
        full = seen.find("Rel 2.1") != std::string::npos &&
               seen.find("F10 DOS") != std::string::npos && std::regex_search(seen, clock);
    }
    if (full) {
        figures.startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

        // Let it settle, then count over the idle window.
        Clock::time_point settle = Clock::now() + std::chrono::seconds(1);
        while (Clock::now() < settle) bench::drain(terminal, std::chrono::milliseconds(50));
        double cpuBefore = cpuSeconds(child);
        Clock::time_point from = Clock::now();
        Clock::time_point until = from + std::chrono::seconds(idleSeconds);
        size_t bytes = 0;
        while (Clock::now() < until)
            bytes += bench::drain(terminal, std::chrono::milliseconds(50)).size();
        double wall = std::chrono::duration<double>(Clock::now() - from).count();
        figures.idleCpuPercent = 100.0 * (cpuSeconds(child) - cpuBefore) / wall;
        figures.idleBytesPerSecond = static_cast<double>(bytes) / wall;
    }

    bench::stopChild(child, terminal);
    return figures;
}

void MainScreenStartupAndIdle(benchmark::State& state) {
    const char* configured = std::getenv("TORVA_BENCH_IDLE_SECONDS");
    int idleSeconds = configured ? std::max(1, std::atoi(configured)) : 10;
    fs::path dir = prepareMenuDirectory();
    Figures figures;
    for (auto _ : state) {
        figures = measure(dir, idleSeconds);
        state.SetIterationTime(figures.startupMs / 1000.0);
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    if (figures.startupMs < 0) {
        state.SkipWithError("torva did not show its main screen");
        return;
    }
    state.counters["startup_ms"] = figures.startupMs;
    state.counters["idle_cpu_percent"] = figures.idleCpuPercent;
    state.counters["idle_bytes_per_s"] = figures.idleBytesPerSecond;
    // The limits the idle main screen has to keep.
    bool within = figures.idleCpuPercent < 0.5 && figures.idleBytesPerSecond <= 40;
    state.SetLabel(within ? "idle within 0.5% CPU and 40 B/s" : "IDLE OVER LIMIT");
}

BENCHMARK(MainScreenStartupAndIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
