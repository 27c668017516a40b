// The built-in command processor copying a big file, as the disk manager's
// Copy runs it: INT 21h 4B00h "\COMMAND.COM" with "/c copy SRC TARGET >nul"
// on the headless machine, against cp(1) copying the same file in the same
// run, the figures being ratios of medians.
//
// - A new target (removed before each round): against cp; at most 2 x.
// - An existing target, replaced: our copy writes a new file beside it,
//   flushes it to the disk and renames it over the old one, so that a crash
//   can never cost the old file; cp writes over the old file in place and
//   leaves the flush to the system. The peer that does the same work is
//   `cp SRC DST && sync DST`: at most 1.2 x that. Against plain cp for
//   information.
//
// Usage: command_copy_bench [MEGABYTES] (default 100). TMPDIR chooses the disk.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "pc/headless/headless_host.h"
#include "pc/kernel/exec_call.h"
#include "pc/pc.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int rounds = 5;

// 4B00h of the command processor; its return code through 4Dh, or -1.
int copyThroughDos(const std::string& arguments) {
    if (kerneltest::execProgram("\\COMMAND.COM", "/c copy " + arguments + " >nul").carry) return -1;
    pc::CpuRegisters code;
    code.ax = 0x4D00;
    pc::machine().interrupt(0x21, code);
    return code.al();
}

void shrinkMemory() {
    pc::CpuRegisters r;
    r.ax = 0x4A00;
    r.es = pc::layout::pspSegment;
    r.bx = 0x2000;
    pc::machine().interrupt(0x21, r);
}

bool haveCp() {
    for (const char* dir : {"/bin", "/usr/bin", "/usr/local/bin"})
        if (::access((std::string(dir) + "/cp").c_str(), X_OK) == 0) return true;
    return false;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Figures {
    double ours = 0, cp = 0, cpAndSync = 0;
};

// `replace`: the targets exist before each round (the copy replaces them).
Figures measure(const fs::path& dir, bool replace) {
    std::vector<double> ours, cp, cpAndSync;
    for (int i = 0; i < rounds; ++i) {
        if (!replace) {
            fs::remove(dir / "DOSCOPY.DAT");
            fs::remove(dir / "CPCOPY.DAT");
        }
        auto start = Clock::now();
        if (copyThroughDos("SRC.DAT DOSCOPY.DAT") != 0) {
            std::fprintf(stderr, "copy_bench: the command processor's copy failed\n");
            std::exit(1);
        }
        ours.push_back(seconds(Clock::now() - start));
        start = Clock::now();
        bool ok = bench::runCp(dir / "SRC.DAT", dir / "CPCOPY.DAT");
        cp.push_back(seconds(Clock::now() - start));
        if (replace) {
            // The dirty pages cp left are flushed first, so that the next
            // figure starts from a disk as clean as the others did.
            ok = ok && bench::runSync(dir / "CPCOPY.DAT");
            start = Clock::now();
            ok = ok && bench::runCp(dir / "SRC.DAT", dir / "CPCOPY.DAT") &&
                 bench::runSync(dir / "CPCOPY.DAT");
            cpAndSync.push_back(seconds(Clock::now() - start));
        }
        if (!ok) {
            std::fprintf(stderr, "copy_bench: cp or sync failed\n");
            std::exit(1);
        }
    }
    Figures figures{bench::median(ours), bench::median(cp), 0};
    if (replace) figures.cpAndSync = bench::median(cpAndSync);
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    size_t megabytes = argc > 1 ? static_cast<size_t>(std::atol(argv[1])) : 100;
    if (!haveCp()) {
        std::printf(
            "copy_bench: cp is not installed here; no figure (apt-get install coreutils)\n");
        return 0;
    }
    fs::path dir = fs::temp_directory_path() / ("torva-copy-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::printf("copying a %zu MB file in %s\n", megabytes, dir.c_str());
    bench::makeRandomFile(dir / "SRC.DAT", megabytes);

    pc::headless::HeadlessHost host;
    pc::BootOptions options;
    options.drives = {{'C', dir}};
    options.workingDirectory = dir;
    options.lpt1 = "";
    pc::boot(host, options);
    shrinkMemory();

    // One round of each first, so both read the source from a warm cache.
    copyThroughDos("SRC.DAT DOSCOPY.DAT");
    bench::runCp(dir / "SRC.DAT", dir / "CPCOPY.DAT");
    Figures fresh = measure(dir, false);
    Figures replacing = measure(dir, true);
    pc::shutdown();
    fs::remove_all(dir);

    std::printf("(medians of %d rounds)\n", rounds);
    std::printf(
        "new target:      COMMAND.COM /c copy %.1f ms, cp %.1f ms, ratio %.2f (at most 2.00)\n",
        fresh.ours * 1000, fresh.cp * 1000, fresh.ours / fresh.cp);
    std::printf(
        "existing target: COMMAND.COM /c copy %.1f ms (flushed before the rename), "
        "cp && sync %.1f ms, ratio %.2f (at most 1.20)\n",
        replacing.ours * 1000, replacing.cpAndSync * 1000, replacing.ours / replacing.cpAndSync);
    std::printf("                 against cp alone (in place, not flushed) %.1f ms, ratio %.2f\n",
                replacing.cp * 1000, replacing.ours / replacing.cp);
    const bool met = fresh.ours <= 2 * fresh.cp && replacing.ours <= 1.2 * replacing.cpAndSync;
    return met ? 0 : 1;
}
