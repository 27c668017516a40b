// The time F8 takes to copy a 100 MB file: the disk manager's copy command
// from the typed target through the launch of the built-in command
// processor to its return code, on the headless machine, against cp(1)
// copying the same file in the same run. Also shows where the command's
// time goes: inside the launch (the command processor's copy) and around it.
//
// Usage: copy_bench [MEGABYTES] (default 100). Goal: at most 2 x cp's time.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "diskmgr/commands/copy_command.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"
#include "dos/launch.h"
#include "pc/headless/headless_host.h"
#include "pc/machine/key_codes.h"
#include "pc/pc.h"
#include "ui/keys.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The disk manager viewing C:\WORK with BIG.DAT under the cursor.
void viewSource(double size) {
    app::resetProgramState();
    auto& v = diskmgr::view;
    v.viewDisk = v.entryDisk = "C:";
    v.viewDirName = "WORK";
    v.viewDirPath = "\\WORK\\";
    auto& t = diskmgr::tables();
    t.dirCount = 1;
    t.dirNames[1] = std::string(11, ' ');
    t.filesScanned = 1;
    t.fileCount = 1;
    t.fileNames[1] = std::string("BIG.DAT") + '\0' + "     ";
    t.fileNameEnds[1] = 8;
    t.fileSizes[1] = size;
    v.dirSpace = size;
    ui::keys.keyCursorColumn = diskmgr::fileColumnCursor;
    ui::keys.keyCursorRow = 5;
}

// Time spent inside DOS 4Bh (the command processor and its copy).
double launchSeconds = 0;

void timeLaunches() {
    auto& m = pc::machine();
    pc::InterruptHandler dos = m.vector(0x21);
    m.setVector(0x21, [dos](pc::CpuRegisters& r) {
        if (r.ah() != 0x4B) return dos(r);
        const auto start = Clock::now();
        dos(r);
        launchSeconds += seconds(Clock::now() - start);
    });
}

// F8, "SAVE", Enter: true when the copy was made (no "UNABLE TO COPY").
bool copyWithF8(pc::headless::HeadlessHost& host) {
    host.type("SAVE").key(pc::keys::enter);
    try {
        diskmgr::commands::copyCommand();
        return host.scriptDone();
    } catch (const pc::headless::ScriptEnded&) {
        return false;
    }
}

bool sameSize(const fs::path& a, const fs::path& b) {
    std::error_code e;
    return fs::file_size(a, e) == fs::file_size(b, e) && !e;
}

}  // namespace

int main(int argc, char** argv) {
    const size_t megabytes = argc > 1 ? static_cast<size_t>(std::atoi(argv[1])) : 100;
    const fs::path dir =
        fs::temp_directory_path() / ("torva-copy-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "WORK");
    fs::create_directories(dir / "SAVE");
    fs::create_directories(dir / "CP");
    const fs::path source = dir / "WORK" / "BIG.DAT";
    std::printf("writing a %zu MB file in %s\n", megabytes, dir.c_str());
    bench::makeRandomFile(source, megabytes);
    const double size = static_cast<double>(fs::file_size(source));

    pc::headless::HeadlessHost host;
    pc::BootOptions options;
    options.drives = {{'C', dir}};
    options.workingDirectory = dir;
    pc::boot(host, options);
    dos::checkMemoryAtStart();
    timeLaunches();

    constexpr int rounds = 5;
    std::vector<double> ourTimes, launchTimes, cpTimes;
    bool ok = true, cpThere = true;
    // One round of each first, so both start from a warm cache.
    for (int i = -1; i < rounds && ok; ++i) {
        viewSource(size);
        launchSeconds = 0;
        auto start = Clock::now();
        ok = copyWithF8(host) && sameSize(source, dir / "SAVE" / "BIG.DAT");
        const double ours = seconds(Clock::now() - start);
        fs::remove(dir / "SAVE" / "BIG.DAT");

        start = Clock::now();
        if (cpThere) cpThere = bench::runCp(source, dir / "CP" / "BIG.DAT");
        const double cp = seconds(Clock::now() - start);
        fs::remove(dir / "CP" / "BIG.DAT");
        if (i < 0) continue;
        ourTimes.push_back(ours);
        launchTimes.push_back(launchSeconds);
        cpTimes.push_back(cp);
    }
    pc::shutdown();
    fs::remove_all(dir);

    if (!ok) {
        std::printf("F8 did not copy the file\n");
        return 1;
    }
    const double ours = bench::median(ourTimes), launch = bench::median(launchTimes);
    std::printf("F8 copy of %zu MB:            %.1f ms (median of %d)\n", megabytes, ours * 1000,
                rounds);
    std::printf("  inside the launch (4B00h): %.1f ms\n", launch * 1000);
    std::printf("  around it (field, tail, 4Ah, 4Dh): %.1f ms\n", (ours - launch) * 1000);
    if (!cpThere) {
        std::printf("cp is not there (or failed): no peer figure\n");
        return 0;
    }
    const double cp = bench::median(cpTimes);
    std::printf("cp of the same file:         %.1f ms (median of %d)\n", cp * 1000, rounds);
    std::printf("ratio F8 / cp:               %.2f (at most 2.00 expected)\n", ours / cp);
    return ours <= 2 * cp ? 0 : 1;
}
