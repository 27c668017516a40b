// The cost of the disk manager's two scans of a big drive root through DOS,
// against find(1) listing the same directory with the same facts, in the
// same run.
//
// The root holds FILES files (default 100,000; half of them long names that
// need aliases) and a few directories. Each round starts a fresh process
// that boots the headless machine in a menu directory below that root and
// scans the root twice, as the disk manager does: find first "C:\*.*" with
// attribute 37h and find next to the end, reading every entry and keeping
// the directories, then the same again keeping the first 500 files. The
// process reports the time of the two scans and its peak resident size
// (VmHWM); find runs as
//     find DIR -maxdepth 1 -printf '%s %T@ %f\n' > /dev/null
// between the rounds.
//
// The same scans run once more through the program's own door to DOS
// (callDos), to show what that layer adds.
//
// Usage: scan_bench [FILES]. Prints the figures; fails when the two scans
// by INT 21h take more than 1.5 x find's time or the process peaks above
// 24 MiB.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "dos/data_segment.h"
#include "dos/dos_registers.h"
#include "doscall/call_dos.h"
#include "pc/headless/headless_host.h"
#include "pc/pc.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uint16_t dataSegment = pc::layout::dataSegment;
constexpr uint16_t transferAt = 0x0100;
constexpr uint16_t patternAt = 0x0140;
constexpr int directories = 40;
constexpr size_t fileTableSize = 500;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A figure of /proc/self/status in KiB: "VmHWM:" the peak resident size, "VmRSS:" the current one.
long statusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
    return -1;
}

void makeTree(const fs::path& dir, int files) {
    fs::create_directories(dir / "menu");
    for (int i = 0; i < directories; ++i)
        fs::create_directories(dir /
                               (i % 2 ? "dir" + std::to_string(i) : "Folder " + std::to_string(i)));
    bench::makeFiles(dir, files);
}

// One scan of C:\ as the disk manager makes it: every entry's attribute,
// date, size and name read from the transfer area; `keep` says which it keeps.
template <class Keep>
size_t scanRootThroughInt21(std::vector<std::string>& kept, const Keep& keep) {
    pc::Machine& m = pc::machine();
    pc::CpuRegisters r;
    r.setAh(0x1A);
    r.ds = dataSegment;
    r.dx = transferAt;
    m.interrupt(0x21, r);
    m.writeBytes(dataSegment, patternAt, std::string("C:\\*.*") + '\0');
    r = {};
    r.setAh(0x4E);
    r.setCl(0x37);
    r.ds = dataSegment;
    r.dx = patternAt;
    m.interrupt(0x21, r);
    size_t seen = 0;
    while (!r.carry) {
        ++seen;
        uint8_t attributes = m.peekByte(dataSegment, transferAt + 21);
        uint16_t date = m.peekWord(dataSegment, transferAt + 24);
        uint32_t size = m.peekWord(dataSegment, transferAt + 26) |
                        (uint32_t{m.peekWord(dataSegment, transferAt + 28)} << 16);
        std::string name = m.readText(dataSegment, transferAt + 30, 13);
        if (keep(attributes, date, size)) kept.push_back(std::move(name));
        r = {};
        r.setAh(0x4F);
        m.interrupt(0x21, r);
    }
    return seen;
}

// The same scan through the program's own door to DOS (callDos and the
// program-wide register set), reading the transfer area as a text.
template <class Keep>
size_t scanRootThroughCallDos(std::vector<std::string>& kept, const Keep& keep) {
    using dos::regs;
    dos::blankTransferArea();
    dos::setSearchSpec("C:\\*.*");
    regs.ah = dos::dosFunction::setTransferArea;
    dos::setDx(dos::place::transferArea);
    doscall::callDos();
    regs.ah = dos::dosFunction::findFirst;
    dos::setDx(dos::place::searchSpec);
    regs.cl = 0x37;
    doscall::callDos();
    size_t seen = 0;
    while (regs.status().isSuccess()) {
        ++seen;
        std::string area = dos::transferArea();
        auto byte = [&area](size_t i) { return static_cast<uint8_t>(area[i]); };
        uint16_t date = static_cast<uint16_t>(byte(24) | byte(25) << 8);
        uint32_t size = byte(26) | byte(27) << 8 | byte(28) << 16 | uint32_t{byte(29)} << 24;
        if (keep(byte(21), date, size)) kept.push_back(area.substr(30, 13));
        regs.ah = dos::dosFunction::findNext;
        doscall::callDos();
    }
    return seen;
}

// The measured process: boots in DIR\menu, scans the root twice, prints
// "scan-seconds peak-KiB entries directories files first second booted".
template <class Scan>
int runScans(const fs::path& dir, const Scan& scanRoot) {
    pc::headless::HeadlessHost host;
    pc::BootOptions options;
    options.drives = {{'C', dir}};
    options.workingDirectory = dir / "menu";
    pc::boot(host, options);
    long booted = statusKiB("VmHWM:");
    auto start = Clock::now();
    std::vector<std::string> directoryNames, fileNames;
    size_t entries = scanRoot(directoryNames, [&](uint8_t attributes, uint16_t, uint32_t) {
        return (attributes & 0x10) != 0 && directoryNames.size() < 100;
    });
    auto between = Clock::now();
    scanRoot(fileNames, [&](uint8_t attributes, uint16_t, uint32_t) {
        return (attributes & 0x1F) == 0 && fileNames.size() < fileTableSize;
    });
    auto end = Clock::now();
    long peak = statusKiB("VmHWM:");
    pc::shutdown();
    std::printf("%.6f %ld %zu %zu %zu %.6f %.6f %ld\n", seconds(end - start), peak, entries,
                directoryNames.size(), fileNames.size(), seconds(between - start),
                seconds(end - between), booted);
    return 0;
}

struct Round {
    double scanSeconds = -1, firstSeconds = -1, secondSeconds = -1;
    long peakKiB = -1, bootedKiB = -1;
    size_t entries = 0, directories = 0, files = 0;
};

// Runs this program again as the measured process.
bool measureScans(const char* self, const char* mode, const fs::path& dir, Round& round) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return false;
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execl(self, self, mode, dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string out;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return std::sscanf(out.c_str(), "%lf %ld %zu %zu %zu %lf %lf %ld", &round.scanSeconds,
                       &round.peakKiB, &round.entries, &round.directories, &round.files,
                       &round.firstSeconds, &round.secondSeconds, &round.bootedKiB) == 8 &&
           WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool findAvailable() {
    return std::system("command -v find > /dev/null 2>&1") == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--scan") == 0) {
        return runScans(argv[2], [](std::vector<std::string>& kept, const auto& keep) {
            return scanRootThroughInt21(kept, keep);
        });
    }
    if (argc == 3 && std::strcmp(argv[1], "--scan-calldos") == 0) {
        return runScans(argv[2], [](std::vector<std::string>& kept, const auto& keep) {
            return scanRootThroughCallDos(kept, keep);
        });
    }
    int files = argc > 1 ? std::atoi(argv[1]) : 100000;
    fs::path dir = fs::temp_directory_path() / ("torva-scan-bench-" + std::to_string(::getpid()));
    std::printf("creating %d files and %d directories in %s\n", files, directories, dir.c_str());
    makeTree(dir, files);
    std::string self = fs::read_symlink("/proc/self/exe");
    bool haveFind = findAvailable();
    if (!haveFind)
        std::printf("find(1) is not installed: no peer figure (apt-get install findutils)\n");
    std::string findCommand =
        "find '" + dir.string() + "' -maxdepth 1 -printf '%s %T@ %f\\n' > /dev/null";

    constexpr int rounds = 5;
    std::vector<double> scanTimes, firstTimes, secondTimes, callDosTimes, findTimes;
    long peak = 0, callDosPeak = 0;
    Round round, callDosRound;
    // One round of each first, so that all start from a warm cache.
    bool ok = measureScans(self.c_str(), "--scan", dir, round) &&
              measureScans(self.c_str(), "--scan-calldos", dir, callDosRound);
    if (haveFind && std::system(findCommand.c_str()) != 0) std::fprintf(stderr, "find failed\n");
    for (int i = 0; i < rounds && ok; ++i) {
        ok = measureScans(self.c_str(), "--scan", dir, round) &&
             measureScans(self.c_str(), "--scan-calldos", dir, callDosRound);
        scanTimes.push_back(round.scanSeconds);
        firstTimes.push_back(round.firstSeconds);
        secondTimes.push_back(round.secondSeconds);
        callDosTimes.push_back(callDosRound.scanSeconds);
        peak = std::max(peak, round.peakKiB);
        callDosPeak = std::max(callDosPeak, callDosRound.peakKiB);
        if (!haveFind) continue;
        auto start = Clock::now();
        if (std::system(findCommand.c_str()) != 0) std::fprintf(stderr, "find failed\n");
        findTimes.push_back(seconds(Clock::now() - start));
    }
    fs::remove_all(dir);
    if (!ok) {
        std::fprintf(stderr, "the measured process failed\n");
        return 1;
    }

    double scanTime = median(scanTimes), callDosTime = median(callDosTimes);
    auto mib = [](long kib) { return static_cast<double>(kib) / 1024; };
    std::printf("entries per scan: %zu; kept %zu directories and %zu files\n", round.entries,
                round.directories, round.files);
    std::printf(
        "two scans by INT 21h:             %.1f ms (median of %d; first %.1f, second %.1f)\n",
        scanTime * 1000, rounds, median(firstTimes) * 1000, median(secondTimes) * 1000);
    std::printf("the same through callDos:         %.1f ms\n", callDosTime * 1000);
    std::printf(
        "peak resident size of the process: %.1f MiB by INT 21h, %.1f MiB through callDos "
        "(goal: at most 24; %.1f MiB once booted in a menu directory below that root)\n",
        mib(peak), mib(callDosPeak), mib(round.bootedKiB));
    bool met = peak <= 24 * 1024;
    if (haveFind) {
        double findTime = median(findTimes);
        std::printf("find -maxdepth 1 -printf:         %.1f ms (median of %d)\n", findTime * 1000,
                    rounds);
        std::printf(
            "ratio two scans / find:           %.2f by INT 21h, %.2f through callDos "
            "(goal: at most 1.50)\n",
            scanTime / findTime, callDosTime / findTime);
        met = met && scanTime <= 1.5 * findTime;
    }
    return met ? 0 : 1;
}
