// Opening the disk manager on a drive whose root holds 100,000 files.
//
// Terminal: a real torva on a pseudo-terminal, started in C:\MENU (a
// default MENU.CNF there), so F9 opens the disk manager on the root. Measured:
// the time from sending F9 to the complete disk manager screen (its key bar,
// the last row the terminal receives), against find(1) listing the same
// directory with sizes and dates in the same run (goal: at most 1.5 x); and
// the process's peak resident set (VmHWM of /proc/PID/status; goal: at most
// 24 MiB), with the peak before F9 beside it.
//
// Headless: the same entry on the headless machine (no terminal), against
// one bare find first / find next pass over the root through INT 21h, to
// tell the program's share of the time from the kernel's.
//
// Usage: disk_manager_bench [FILES] (default 100000).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "bench_support.h"
#include "config/configuration.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/screen/run_disk_manager.h"
#include "menucnf/menu_cnf.h"
#include "pc/headless/headless_host.h"
#include "pc/pc.h"
#include "pty_process.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::milliseconds;

constexpr int rounds = 3;

// The root: `count` files, half with 8.3 names and half with long names that
// need aliases, a few dozen bytes each; and MENU holding a default MENU.CNF
// written by the program's own code.
void makeDrive(const fs::path& root, int count) {
    bench::makeFiles(root, count);
    fs::create_directories(root / "MENU");
    pc::headless::HeadlessHost host;
    pc::BootOptions options;
    options.drives = {{'C', root}};
    options.workingDirectory = root / "MENU";
    pc::boot(host, options);
    app::resetProgramState();
    config::applyDefaults();
    menucnf::saveConfiguration();
    pc::shutdown();
}

// A field of /proc/PID/status in KiB ("VmHWM", "VmRSS"), or -1.
long statusKiB(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

struct TerminalFigures {
    double f9ToScreenMs = -1;
    long peakKiBBefore = -1, peakKiB = -1, residentKiB = -1;
};

TerminalFigures measureTerminal(const fs::path& root) {
    TerminalFigures figures;
    const std::string torva = std::string(TORVA_BIN_DIR) + "/torva";
    bench::PtyProcess run(
        bench::PtyProcess::program({torva}),
        {{"TERM", "xterm-256color"}, {"TORVA_DRIVE_C", root.string()}, {"NO_COLOR", ""}},
        (root / "MENU").string());
    if (!run.started() || !run.waitFor("Disk Mgr", std::chrono::seconds(30))) return figures;
    // Let the main screen settle into its idle loop.
    run.readFor(std::chrono::milliseconds(300));
    figures.peakKiBBefore = statusKiB(run.pid(), "VmHWM");
    Clock::time_point start = Clock::now();
    run.send("\x1b[20~");  // F9
    if (run.waitFor("F10:EXi", std::chrono::seconds(120))) {
        figures.f9ToScreenMs = milliseconds(Clock::now() - start);
        figures.peakKiB = statusKiB(run.pid(), "VmHWM");
        figures.residentKiB = statusKiB(run.pid(), "VmRSS");
    }
    return figures;
}

double measureFind(const fs::path& root) {
    std::string command =
        "find '" + root.string() + "' -maxdepth 1 -printf '%s %T@ %f\\n' > /dev/null";
    Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    return milliseconds(Clock::now() - start);
}

// One bare pass over the root through INT 21h: 1Ah, 4Eh, 4Fh to the end.
long barePass() {
    pc::Machine& m = pc::machine();
    constexpr uint16_t transfer = 0x0100, pattern = 0x0140;
    pc::CpuRegisters r;
    r.setAh(0x1A);
    r.ds = pc::layout::dataSegment;
    r.dx = transfer;
    m.interrupt(0x21, r);
    m.writeBytes(pc::layout::dataSegment, pattern, std::string("C:\\*.*") + '\0');
    r = {};
    r.setAh(0x4E);
    r.setCl(0x37);
    r.ds = pc::layout::dataSegment;
    r.dx = pattern;
    m.interrupt(0x21, r);
    long entries = 0;
    while (!r.carry) {
        ++entries;
        r = {};
        r.setAh(0x4F);
        m.interrupt(0x21, r);
    }
    return entries;
}

struct HeadlessFigures {
    double entryMs = -1, barePassMs = -1;
    long entries = 0;
    int fileCount = 0, dirCount = 0;
};

HeadlessFigures measureHeadless(const fs::path& root) {
    HeadlessFigures figures;
    pc::headless::HeadlessHost host;
    pc::BootOptions options;
    options.drives = {{'C', root}};
    options.workingDirectory = root / "MENU";
    std::vector<double> entry, bare;
    for (int i = 0; i < rounds; ++i) {
        pc::boot(host, options);
        app::resetProgramState();
        config::applyDefaults();
        config::deriveAttributes();
        // No key in the script: the first key poll, once the screen is
        // complete, ends the run.
        Clock::time_point start = Clock::now();
        try {
            diskmgr::screen::runDiskManager();
        } catch (const pc::headless::ScriptEnded&) {
        }
        entry.push_back(milliseconds(Clock::now() - start));
        figures.fileCount = diskmgr::tables().fileCount;
        figures.dirCount = diskmgr::tables().dirCount;
        // A machine of its own, so the pass cannot take over the listing
        // the entry has just made.
        pc::shutdown();
        pc::boot(host, options);
        start = Clock::now();
        figures.entries = barePass();
        bare.push_back(milliseconds(Clock::now() - start));
        pc::shutdown();
    }
    figures.entryMs = bench::median(entry);
    figures.barePassMs = bench::median(bare);
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    int files = argc > 1 ? std::atoi(argv[1]) : 100000;
    std::random_device random;
    fs::path root = fs::temp_directory_path() / ("torva-diskmgr-bench-" + std::to_string(random()));
    std::printf("creating %d files in %s\n", files, root.c_str());
    makeDrive(root, files);

    measureFind(root);  // a warm cache for both
    std::vector<double> torvaTimes, findTimes;
    TerminalFigures last;
    long peakKiB = -1, peakBeforeKiB = -1;
    for (int i = 0; i < rounds; ++i) {
        last = measureTerminal(root);
        if (last.f9ToScreenMs >= 0) torvaTimes.push_back(last.f9ToScreenMs);
        peakKiB = std::max(peakKiB, last.peakKiB);
        peakBeforeKiB = std::max(peakBeforeKiB, last.peakKiBBefore);
        double found = measureFind(root);
        if (found >= 0) findTimes.push_back(found);
    }
    HeadlessFigures headless = measureHeadless(root);
    std::error_code ignored;
    fs::remove_all(root, ignored);

    bool ok = true;
    double torvaTime = bench::median(torvaTimes), findTime = bench::median(findTimes);
    if (torvaTime < 0) {
        std::printf("torva did not show the disk manager\n");
        return 1;
    }
    std::printf(
        "F9 to the complete disk manager screen: %.1f ms (median of %zu, real torva in a pty)\n",
        torvaTime, torvaTimes.size());
    if (findTime < 0) {
        std::printf("find -maxdepth 1 -printf: not available, no ratio\n");
    } else {
        double ratio = torvaTime / findTime;
        std::printf("find -maxdepth 1 -printf:                %.1f ms (median of %zu)\n", findTime,
                    findTimes.size());
        std::printf("ratio torva / find:                      %.2f (goal: at most 1.50)\n", ratio);
        ok = ok && ratio <= 1.5;
    }
    std::printf(
        "peak RSS (VmHWM) of torva:               %.1f MiB (goal: at most 24.0); "
        "%.1f MiB before F9, %.1f MiB resident after\n",
        peakKiB / 1024.0, peakBeforeKiB / 1024.0, last.residentKiB / 1024.0);
    ok = ok && peakKiB >= 0 && peakKiB <= 24 * 1024;
    std::printf(
        "headless entry (no terminal):            %.1f ms; %d files, %d directories "
        "listed\n",
        headless.entryMs, headless.fileCount, headless.dirCount);
    std::printf("one bare find first/next pass:           %.1f ms over %ld entries\n",
                headless.barePassMs, headless.entries);
    std::printf("program's share of the headless entry:   %.1f ms\n",
                headless.entryMs - headless.barePassMs);
    std::printf("file and directory tables:               %zu bytes\n",
                sizeof(diskmgr::EntryTables));
    return ok ? 0 : 1;
}
