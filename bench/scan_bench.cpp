// The cost of a full directory scan through DOS: find first and find next
// to the end over a host directory of 100,000 files, reading every entry's
// attributes, size and date from the transfer area, against find(1) listing
// the same directory with the same facts, in the same run.
//
// Usage: scan_bench [FILES] (default 100000). Prints both figures and their ratio.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "pc/headless/headless_host.h"
#include "pc/pc.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uint16_t dataSegment = pc::layout::dataSegment;
constexpr uint16_t patternAt = 0x0140;
constexpr uint16_t transferAt = 0x0100;

// One full scan; returns the entries seen and folds their facts into `sum`
// so that nothing is optimised away.
long scanThroughDos(uint64_t& sum) {
    pc::Machine& m = pc::machine();
    pc::CpuRegisters r;
    r.setAh(0x1A);
    r.ds = dataSegment;
    r.dx = transferAt;
    m.interrupt(0x21, r);
    m.writeBytes(dataSegment, patternAt, std::string("*.*") + '\0');
    r = {};
    r.setAh(0x4E);
    r.setCl(0x37);
    r.ds = dataSegment;
    r.dx = patternAt;
    m.interrupt(0x21, r);
    long count = 0;
    while (!r.carry) {
        ++count;
        sum += m.peekByte(dataSegment, transferAt + 21);
        sum += m.peekWord(dataSegment, transferAt + 22);
        sum += m.peekWord(dataSegment, transferAt + 24);
        sum += m.peekWord(dataSegment, transferAt + 26) + m.peekWord(dataSegment, transferAt + 28);
        sum += m.readText(dataSegment, transferAt + 30, 13).size();
        r = {};
        r.setAh(0x4F);
        m.interrupt(0x21, r);
    }
    return count;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int files = argc > 1 ? std::atoi(argv[1]) : 100000;
    fs::path dir = fs::temp_directory_path() / ("torva-scan-bench-" + std::to_string(::getpid()));
    std::printf("creating %d files in %s\n", files, dir.c_str());
    bench::makeFiles(dir, files);

    pc::headless::HeadlessHost host;
    pc::BootOptions options;
    options.drives = {{'C', dir}};
    options.workingDirectory = dir;
    pc::boot(host, options);

    std::string findCommand =
        "find '" + dir.string() + "' -maxdepth 1 -printf '%s %T@ %f\\n' > /dev/null";
    constexpr int rounds = 5;
    std::vector<double> dosTimes, findTimes;
    uint64_t sum = 0;
    long entries = 0;
    // One round of each first, so both start from a warm cache.
    scanThroughDos(sum);
    if (std::system(findCommand.c_str()) != 0) std::fprintf(stderr, "find failed\n");
    for (int i = 0; i < rounds; ++i) {
        auto start = Clock::now();
        entries = scanThroughDos(sum);
        dosTimes.push_back(seconds(Clock::now() - start));
        start = Clock::now();
        if (std::system(findCommand.c_str()) != 0) std::fprintf(stderr, "find failed\n");
        findTimes.push_back(seconds(Clock::now() - start));
    }
    pc::shutdown();
    fs::remove_all(dir);

    double dosTime = median(dosTimes), findTime = median(findTimes);
    std::printf("entries scanned through DOS: %ld (checksum %llu)\n", entries,
                static_cast<unsigned long long>(sum % 1000));
    std::printf("DOS scan (find first/next):  %.1f ms (median of %d)\n", dosTime * 1000, rounds);
    std::printf("find -maxdepth 1 -printf:    %.1f ms (median of %d)\n", findTime * 1000, rounds);
    std::printf("ratio DOS scan / find:       %.2f (at most 2.00 expected)\n", dosTime / findTime);
    return dosTime <= 2 * findTime ? 0 : 1;
}
