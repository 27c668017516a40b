// Idle and busy costs of the keyboard loop on a real terminal (a pty).
//
// Idle: the program sits in its polling loop (ui::pollKey, as every screen
// does) with the clock running, for 10 s. Measured: the CPU time of the
// program as a share of one core (goal: under 0.5 %) and the bytes it sends
// to the terminal per second (goal: at most 40, the clock alone).
//
// Busy: 100,000 units of work, each writing one 80-character line to a file
// through the program's file I/O; once polling the keyboard after every
// unit, once without. Measured: the ratio of the two times (goal: at most
// 1.5); and, to tell the terminal's share from the clock refresh's, the same
// loop with the BIOS key test alone.
//
// Usage: idle_bench [seconds [dump-file]]   (default 10 s; the dump file
// receives the bytes sent while idle)

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/program_state.h"
#include "dos/files.h"
#include "pc/machine/registers.h"
#include "pc/pc.h"
#include "pc/terminal/terminal.h"
#include "ui/clock.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int busyUnits = 100'000;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

enum class Poll { none, pollKey, biosOnly };

// The BIOS key test alone (INT 16h, 01h), without the clock refresh of pollKey.
void biosKeyTest() {
    pc::CpuRegisters r;
    r.ax = 0x0100;
    pc::machine().interrupt(0x16, r);
}

// One run of the busy loop, polling the keyboard after each unit or not.
double busyLoop(Poll poll) {
    std::string line(78, 'x');
    line += "\r\n";
    dos::ProgramFile file = dos::createFile("BENCH.TXT");
    auto start = Clock::now();
    for (int i = 0; i < busyUnits; ++i) {
        dos::writeTo(file, line);
        if (poll == Poll::pollKey) ui::pollKey();
        if (poll == Poll::biosOnly) biosKeyTest();
    }
    double taken = seconds(Clock::now() - start);
    dos::closeFile(file);
    return taken;
}

// The program side, on the pty: idle until a key comes, then the busy loops.
int program(const std::string& resultsPath) {
    app::resetProgramState();
    ui::writeText("Idle benchmark: the clock runs, a key starts the busy loops.", 1, 1, 0x0F);
    ui::drawDate();
    ui::keys.keyText.clear();
    while (ui::keys.keyText.empty()) ui::pollKey();

    // Best of three for each, alternating, against noise from the rest of the machine.
    double without = 1e9, with = 1e9, bios = 1e9;
    for (int round = 0; round < 5; ++round) {
        without = std::min(without, busyLoop(Poll::none));
        with = std::min(with, busyLoop(Poll::pollKey));
        bios = std::min(bios, busyLoop(Poll::biosOnly));
    }
    dos::removeFile("BENCH.TXT");
    std::ofstream(resultsPath) << without << " " << with << " " << bios << "\n";
    return 0;
}

// CPU time of a process in nanoseconds: /proc/PID/schedstat where the
// kernel keeps it, else the clock ticks of /proc/PID/stat.
double cpuNanoseconds(pid_t pid) {
    std::ifstream sched("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    if (sched >> ns) return ns;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return (utime + stime) * 1e9 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// What the program sent while idle, when asked for (the second argument).
FILE* dump = nullptr;

// Reads what the program sends for `span`, returns the byte count.
size_t drain(int master, Clock::duration span, bool record = false) {
    size_t bytes = 0;
    auto until = Clock::now() + span;
    char buffer[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) return bytes;
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) > 0) {
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) return bytes;
            bytes += static_cast<size_t>(n);
            if (record && dump) std::fwrite(buffer, 1, static_cast<size_t>(n), dump);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    int span = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    if (argc > 2) dump = std::fopen(argv[2], "wb");
    fs::path dir = fs::temp_directory_path() / ("torva-idle-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string results = (dir / "results").string();

    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) {
        std::perror("forkpty");
        return 1;
    }
    if (child == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("TORVA_DRIVE_C", dir.c_str(), 1);
        unsetenv("NO_COLOR");
        if (chdir(dir.c_str()) != 0) _exit(1);
        _exit(pc::runOnTerminal("idle_bench", pc::booted([&] { return program(results); })));
    }

    // The first screen, then the idle loop alone.
    drain(master, std::chrono::milliseconds(1500));
    double cpuBefore = cpuNanoseconds(child);
    auto start = Clock::now();
    size_t bytes = drain(master, std::chrono::seconds(span), true);
    if (dump) std::fclose(dump);
    double wall = seconds(Clock::now() - start);
    double cpu = cpuNanoseconds(child) - cpuBefore;

    [[maybe_unused]] ssize_t sent = write(master, "x", 1);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) drain(master, std::chrono::milliseconds(100));

    double without = 0, with = 0, bios = 0;
    std::ifstream(results) >> without >> with >> bios;
    fs::remove_all(dir);

    double cpuShare = cpu / (wall * 1e9) * 100.0;
    double bytesPerSecond = static_cast<double>(bytes) / wall;
    double ratio = without > 0 ? with / without : 0;
    std::printf(
        "idle over %.1f s: CPU %.3f %% of one core (goal < 0.5 %%), %.1f bytes/s to the "
        "terminal (goal <= 40)\n",
        wall, cpuShare, bytesPerSecond);
    std::printf(
        "busy, %d lines written: %.3f s without polling, %.3f s polling each line, "
        "ratio %.2f (goal <= 1.5)\n",
        busyUnits, without, with, ratio);
    std::printf(
        "      the BIOS key test alone (INT 16h 01h, no clock refresh): %.3f s, ratio %.2f\n", bios,
        without > 0 ? bios / without : 0);
    bool met = cpuShare < 0.5 && bytesPerSecond <= 40 && ratio > 0 && ratio <= 1.5;
    std::printf("%s\n", met ? "all goals met" : "GOALS MISSED");
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && met ? 0 : 1;
}
