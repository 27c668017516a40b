// The print command on a real terminal (a pty): a text file of 100,000
// lines printed into a file sink (TORVA_LPT1), polling the keyboard after
// every line as it does, against `pr -l 58 -w 79` of the same file into the
// same kind of sink (a file it appends to), in the same run: a DOS file
// (CR LF, ASCII) and a host file (LF, UTF-8).
//
// Goal: at most 3 x pr's time for each.
//
// Usage: print_bench [rounds]   (default 3; the median time counts)

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "diskmgr/commands/print_command.h"
#include "diskmgr/commands/text_characters.h"
#include "one_listed_file.h"
#include "pc/pc.h"
#include "pc/terminal/terminal.h"
#include "pty_program.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;

constexpr int lineCount = 100'000;

// Lines of 0 to 78 characters of words and numbers: ASCII with CR LF, or
// with `utf8` in UTF-8 (accents, a box piece, a character the PC lacks) with LF.
bool writeTextFile(const fs::path& path, bool utf8 = false) {
    std::ofstream out(path, std::ios::binary);
    const std::string ascii = "the quick brown fox jumps over the lazy dog and prints on ";
    const std::string accented =
        "the quick br\u00F8wn f\u00F6x \u2500 jumps \u00FCber the lazy d\u00F8g \u20AC and prints "
        "on ";
    const std::string& words = utf8 ? accented : ascii;
    for (int i = 1; i <= lineCount; ++i) {
        const std::string line = std::to_string(i) + " " + words + words;
        // Cut after that many characters, never inside one.
        const size_t characters = static_cast<size_t>(i * 37 % 79);
        out << line.substr(0, diskmgr::commands::bytesOfCharacters(line, characters, true))
            << (utf8 ? "\n" : "\r\n");
    }
    return static_cast<bool>(out);
}

// Our side in the child: the cursor on `name` in C:\; a key starts the
// printing, whose time goes into `results`.
int printer(const fs::path& dir, const std::string& name, const fs::path& results) {
    setenv("TORVA_DRIVE_C", dir.c_str(), 1);
    if (chdir(dir.c_str()) != 0) return 1;
    return pc::terminal::runOnTerminal("print_bench", pc::booted([&] {
                                           bench::listOneFile(name);
                                           ui::writeText("ready to print", 1, 1, 0x0F);
                                           do ui::pollKey();
                                           while (ui::keys.keyText.empty());
                                           const auto start = Clock::now();
                                           diskmgr::commands::printCommand();
                                           std::ofstream(results)
                                               << bench::milliseconds(Clock::now() - start) << "\n";
                                           return 0;
                                       }));
}

double printRound(const fs::path& dir, const std::string& name, const fs::path& sink) {
    fs::remove(sink);
    const fs::path results = dir / "results";
    fs::remove(results);
    bench::PtyChild c = bench::startOnPty([&] {
        setenv("TORVA_LPT1", sink.c_str(), 1);
        return printer(dir, name, results);
    });
    if (c.pid < 0) return -1;
    if (!bench::waitFor(c, {"ready to print"}, 0)) {
        bench::finish(c, std::chrono::milliseconds(0));
        return -1;
    }
    bench::send(c, "x");
    if (bench::finish(c, std::chrono::seconds(300)) != 0) return -1;
    double ms = -1;
    std::ifstream(results) >> ms;
    return ms;
}

// pr of the file, its output appended to `sink`; -1 when pr cannot run.
double prRound(const fs::path& file, const fs::path& sink) {
    fs::remove(sink);
    const auto start = Clock::now();
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        int fd = ::open(sink.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0 || dup2(fd, 1) < 0) _exit(126);
        execlp("pr", "pr", "-l", "58", "-w", "79", file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = bench::milliseconds(Clock::now() - start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

template <typename Round>
double medianOf(int rounds, Round round) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const double ms = round();
        if (ms < 0) return -1;
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

uintmax_t sizeOr0(const fs::path& path) {
    std::error_code ignored;
    const uintmax_t size = fs::file_size(path, ignored);
    return ignored ? 0 : size;
}

struct Figures {
    double ms = -1;
    uintmax_t bytes = 0;
};

// Our print command and pr on the file `name`, one after the other.
std::pair<Figures, Figures> measure(int rounds, const fs::path& dir, const std::string& name) {
    const fs::path sink = dir / "sink.prn";
    Figures ours{medianOf(rounds, [&] { return printRound(dir, name, sink); }), 0};
    ours.bytes = sizeOr0(sink);
    Figures pr{medianOf(rounds, [&] { return prRound(dir / name, dir / "pr.out"); }), 0};
    pr.bytes = sizeOr0(dir / "pr.out");
    return {ours, pr};
}

// Prints the figures of one file; true when the goal is met.
bool report(const char* what, const Figures& ours, const Figures& pr) {
    if (ours.ms < 0) {
        std::printf("the print command did not finish (%s)\n", what);
        return false;
    }
    if (ours.bytes == 0) {
        std::printf("the print command sent nothing to the TORVA_LPT1 sink (%s)\n", what);
        return false;
    }
    std::printf("print command, %d lines, %s: %.1f ms, %ju bytes into the TORVA_LPT1 sink\n",
                lineCount, what, ours.ms, ours.bytes);
    if (pr.ms < 0) {
        std::printf("pr is missing (coreutils): no time to compare with\n");
        return false;
    }
    std::printf("pr -l 58 -w 79, the same file: %.1f ms, %ju bytes\n", pr.ms, pr.bytes);
    const double ratio = ours.ms / pr.ms;
    std::printf("time ratio print command / pr, %s: %.2f (goal <= 3)\n", what, ratio);
    return ratio <= 3;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    fs::path dir = fs::temp_directory_path() / ("torva-print-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    if (!writeTextFile(dir / "PRINT.TXT") || !writeTextFile(dir / "UTF8.TXT", true)) {
        std::perror("writing the text files");
        fs::remove_all(dir);
        return 1;
    }
    const auto [dos, prDos] = measure(rounds, dir, "PRINT.TXT");
    const auto [utf8, prUtf8] = measure(rounds, dir, "UTF8.TXT");
    fs::remove_all(dir);

    const bool dosMet = report("DOS CR LF", dos, prDos);
    const bool utf8Met = report("UTF-8 LF", utf8, prUtf8);
    const bool met = dosMet && utf8Met;
    std::printf("%s\n", met ? "goal met" : "GOAL MISSED");
    return met ? 0 : 1;
}
