// The list viewer's first page of a 1 GiB text file on a real terminal (a
// pty): the time from F2 to the complete first screen and the viewer's peak
// memory, against less showing its first screen of the same file in the
// same run: a DOS file (CR LF, ASCII) and a host file (LF, UTF-8). The
// viewer reads as it goes, so its memory must not depend on the file's
// size: the same figures for a 1 MiB file tell, and so do those of 1 GiB
// files of one line, ASCII and UTF-8.
//
// Goals: the first page of each 1 GiB file of lines in at most 2 x less's
// time for it; the peak memory for the 1 GiB files within 1 MiB of that for
// the 1 MiB file.
//
// Usage: list_viewer_bench [rounds]   (default 3; the median time counts)

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "diskmgr/commands/list_viewer.h"
#include "one_listed_file.h"
#include "pc/pc.h"
#include "pc/terminal/terminal.h"
#include "pty_program.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;

constexpr uint64_t gibibyte = 1ull << 30;
constexpr uint64_t mebibyte = 1ull << 20;
const std::string f2 = "\x1BOQ";
const std::string f10 = "\x1B[21~";

enum class Text { dos, utf8 };

// "L00000001 " and characters up to `characters` in all: a letter over and
// over in DOS text; é, ─, ░ and ½ (two and three bytes each) in UTF-8.
std::string numberedPiece(int i, size_t characters, Text text) {
    char number[16];
    std::snprintf(number, sizeof number, "L%08d ", i);
    std::string piece = number;
    if (text == Text::dos) {
        piece.resize(characters, static_cast<char>('a' + i % 26));
        return piece;
    }
    const char* const glyphs[] = {"\xC3\xA9", "\xE2\x94\x80", "\xE2\x96\x91", "\xC2\xBD"};
    for (size_t k = piece.size(); k < characters; ++k) piece += glyphs[k % 4];
    return piece;
}

// Lines of 70 characters, "L00000001 ..." numbered from 1, one display row
// each, ended by CR LF (DOS text) or LF (UTF-8); at least `size` bytes. Or,
// with `lineEnds` false, one line of that size without any line end,
// "L00000001 ..." every 80 characters.
bool writeTextFile(const fs::path& path, uint64_t size, bool lineEnds = true,
                   Text text = Text::dos) {
    std::string chunk;
    for (int i = 1; chunk.size() < mebibyte; ++i) {
        chunk += numberedPiece(i, lineEnds ? 70 : 80, text);
        if (lineEnds) chunk += text == Text::dos ? "\r\n" : "\n";
    }
    int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0) return false;
    uint64_t written = 0;
    while (written < size) {
        if (::write(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size())) {
            ::close(fd);
            return false;
        }
        written += chunk.size();
    }
    return ::close(fd) == 0;
}

// Our side in the child: the disk manager's state as a scan of C:\ leaves
// it with the cursor on `name`; F2 starts the viewer, F10 ends it.
int viewer(const fs::path& dir, const std::string& name) {
    setenv("TORVA_DRIVE_C", dir.c_str(), 1);
    if (chdir(dir.c_str()) != 0) return 1;
    return pc::terminal::runOnTerminal(
        "list_viewer_bench", pc::booted([&] {
            bench::listOneFile(name);
            ui::writeText("ready for F2", 1, 1, 0x0F);
            do ui::readKey();
            while (ui::keys.keyText.size() != 2 || ui::keys.keyCode != 60);
            diskmgr::commands::listCommand();
            return 0;
        }));
}

struct Figures {
    double ms = -1;
    long peakKiB = -1;
};

// `lastMark` stands in the last of the page's rows.
Figures viewerRound(const fs::path& dir, const std::string& name, const std::string& lastMark) {
    Figures f;
    bench::PtyChild c = bench::startOnPty([&] { return viewer(dir, name); });
    if (c.pid < 0) return f;
    if (bench::waitFor(c, {"ready for F2"}, 0)) {
        const size_t from = c.seen.size();
        const auto start = Clock::now();
        bench::send(c, f2);
        if (bench::waitFor(c, {"SCREEN", "F2:List", lastMark}, from)) {
            f.ms = bench::milliseconds(Clock::now() - start);
            f.peakKiB = bench::peakKiB(c);
        }
        bench::send(c, f10);
    }
    if (bench::finish(c) != 0) f.ms = -1;
    return f;
}

Figures lessRound(const fs::path& file) {
    Figures f;
    const auto start = Clock::now();
    bench::PtyChild c = bench::startOnPty([&] {
        execlp("less", "less", file.c_str(), static_cast<char*>(nullptr));
        return 127;
    });
    if (c.pid < 0) return f;
    if (bench::waitFor(c, {"L00000024"}, 0)) {
        f.ms = bench::milliseconds(Clock::now() - start);
        f.peakKiB = bench::peakKiB(c);
    }
    bench::send(c, "q");
    bench::finish(c);
    return f;
}

template <typename Round>
Figures measure(int rounds, Round round) {
    std::vector<double> times;
    long peak = -1;
    for (int i = 0; i < rounds; ++i) {
        Figures f = round();
        if (f.ms < 0) return Figures{};
        times.push_back(f.ms);
        peak = std::max(peak, f.peakKiB);
    }
    return Figures{bench::median(times), peak};
}

bool haveLess() {
    return std::system("command -v less >/dev/null 2>&1") == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    fs::path dir = fs::temp_directory_path() / ("torva-list-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    bool ok = writeTextFile(dir / "BIG.TXT", gibibyte) &&
              writeTextFile(dir / "SMALL.TXT", mebibyte) &&
              writeTextFile(dir / "ONELINE.TXT", gibibyte, false) &&
              writeTextFile(dir / "UTF8.TXT", gibibyte, true, Text::utf8) &&
              writeTextFile(dir / "UTF8LINE.TXT", gibibyte, false, Text::utf8);
    if (!ok) {
        std::perror("writing the text files");
        fs::remove_all(dir);
        return 1;
    }

    Figures big = measure(rounds, [&] { return viewerRound(dir, "BIG.TXT", "L00000020"); });
    Figures small = measure(rounds, [&] { return viewerRound(dir, "SMALL.TXT", "L00000020"); });
    // Reads of 255 characters make rows of 80, 80, 80 and 15: the page ends
    // at character 1,275, after "L00000016".
    Figures oneLine = measure(rounds, [&] { return viewerRound(dir, "ONELINE.TXT", "L00000016"); });
    // Counted by characters, a UTF-8 line is cut as an ASCII one is.
    Figures utf8 = measure(rounds, [&] { return viewerRound(dir, "UTF8.TXT", "L00000020"); });
    Figures utf8Line =
        measure(rounds, [&] { return viewerRound(dir, "UTF8LINE.TXT", "L00000016"); });
    Figures less, lessUtf8;
    if (haveLess()) {
        less = measure(rounds, [&] { return lessRound(dir / "BIG.TXT"); });
        lessUtf8 = measure(rounds, [&] { return lessRound(dir / "UTF8.TXT"); });
    }
    fs::remove_all(dir);

    if (big.ms < 0 || small.ms < 0 || oneLine.ms < 0 || utf8.ms < 0 || utf8Line.ms < 0) {
        std::printf("the list viewer did not show its first page\n");
        return 1;
    }
    std::printf("list viewer, first page of 1 GiB: %.1f ms from F2, peak %ld KiB\n", big.ms,
                big.peakKiB);
    std::printf("list viewer, first page of 1 MiB: %.1f ms from F2, peak %ld KiB\n", small.ms,
                small.peakKiB);
    std::printf("list viewer, one line of 1 GiB:   %.1f ms from F2, peak %ld KiB\n", oneLine.ms,
                oneLine.peakKiB);
    std::printf("list viewer, UTF-8 LF, 1 GiB:     %.1f ms from F2, peak %ld KiB\n", utf8.ms,
                utf8.peakKiB);
    std::printf("list viewer, UTF-8, one line:     %.1f ms from F2, peak %ld KiB\n", utf8Line.ms,
                utf8Line.peakKiB);
    const long growth =
        std::max({big.peakKiB, oneLine.peakKiB, utf8.peakKiB, utf8Line.peakKiB}) - small.peakKiB;
    const bool memoryMet = growth <= 1024;
    std::printf("memory for 1 GiB less that for 1 MiB: %ld KiB (goal <= 1024)\n", growth);
    if (less.ms < 0) {
        std::printf("less is missing (apt-get install less): no time to compare with\n");
        std::printf("%s\n", memoryMet ? "memory goal met; time goal not measured" : "GOALS MISSED");
        return memoryMet ? 0 : 1;
    }
    std::printf("less, first screen of 1 GiB:      %.1f ms from its start, peak %ld KiB\n", less.ms,
                less.peakKiB);
    std::printf("less, UTF-8 LF, 1 GiB:            %.1f ms from its start, peak %ld KiB\n",
                lessUtf8.ms, lessUtf8.peakKiB);
    const double ratio = big.ms / less.ms;
    const double utf8Ratio = utf8.ms / lessUtf8.ms;
    std::printf("time ratio list viewer / less: %.2f (goal <= 2)\n", ratio);
    std::printf("time ratio list viewer / less, UTF-8 LF: %.2f (goal <= 2)\n", utf8Ratio);
    const bool met = memoryMet && ratio <= 2 && utf8Ratio <= 2;
    std::printf("%s\n", met ? "all goals met" : "GOALS MISSED");
    return met ? 0 : 1;
}
