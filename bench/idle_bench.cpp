// What the terminal layer costs, measured on pseudo-terminals, with the
// peers in the same run:
//
// Idle: torva on its main screen for the idle window (default 30 s), side
// by side with `watch -n 1 date`, which also wakes once a second to show
// the time: the CPU time of one session per second, which is the cost of
// one clock tick (goal: at most 25 us, 0.0025 % of a core, so that 1,000
// sessions take at most 2.5 %), from the scheduler's nanosecond account,
// beside that of a bare loop that only wakes, reads the clock and writes
// the time, the least a tick can cost on the machine; the bytes it sends
// per second (goal: at most 12); and its private memory once idle, the
// pages it wrote and those of files only it maps (goal: at most 1 MiB,
// beside `dialog --menu`'s). The terminal reports the mouse (an xterm); a
// second torva beside it runs with TORVA_MOUSE=0, so that the mouse's share
// of the idle figures shows (goal: none).
//
// Keys: the time from a key to the last byte of the screen's answer,
// median and worst of 50 round trips, for a cursor move (Down and Up on the
// detail screen), a field edit (a letter and Backspace in the label field)
// and a screen change (F10 and F1 between the configuration and the detail
// screen), and the disk manager's cursor move between two files with long
// names, which asks DOS for the long name under the cursor and draws it
// (F9 on the main menu, then Down and Up), against dialog --menu's cursor
// move timed the same way; goal: each median at most twice dialog's. Round trips keep clear of the
// half second at which the clock moves on.
//
// Clicks: the time from the last byte of a click (its press and its release,
// in one write, as an SSH link delivers them) to the last byte of the
// screen's answer, for a click that moves the selection between the same
// two lines of the detail screen as the cursor keys do; the same goal.
//
// Busy: 100,000 units of work, each writing one 80-character line to a file
// through the program's file I/O; once polling the keyboard after every
// unit, once without. Measured: the ratio of the two times (goal: at most
// 1.5); and, to tell the terminal's share from the clock refresh's, the same
// loop with the BIOS key test alone.
//
// At scale (--sessions): N torva sessions on their main menus (default
// 200) and N bare clock loops, each on a pty of its own, in the same run,
// over the idle window: the share of a core each group takes and the ratio
// to the loop run as a program of its own, as torva is (goal: at most 1.25
// at 200 sessions; the ratio to the loop forked from here beside it), the
// ticks missed (goal: none) and
// the bytes a session sends per second (idle_at_scale.h).
//
// Usage: idle_bench [idle-seconds]
//        idle_bench --sessions [N] [idle-seconds]

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/program_state.h"
#include "bare_clock_loop.h"
#include "dos/program_files.h"
#include "idle_at_scale.h"
#include "menu_directory.h"
#include "pc/machine/registers.h"
#include "pc/pc.h"
#include "pc/terminal/terminal.h"
#include "pty_process.h"
#include "ui/clock.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::PtyProcess;
using bench::Spread;
using namespace std::chrono_literals;

constexpr int busyUnits = 100'000;
constexpr int roundTrips = 50;

const std::string torva = std::string(TORVA_BIN_DIR) + "/torva";
const std::string bareClockLoopProgram = std::string(TORVA_BIN_DIR) + "/bare_clock_loop";

// Keys as an xterm sends them in application cursor mode, which both
// programs read.
const std::string keyUp = "\033OA", keyDown = "\033OB";
const std::string keyF1 = "\033OP", keyF2 = "\033OQ", keyF9 = "\033[20~", keyF10 = "\033[21~";
const std::string ctrlHome = "\033[1;5H", ctrlEnd = "\033[1;5F";

// The SGR reports of a left click, its press and its release, on a 1-based cell.
std::string click(int row, int column) {
    const std::string place = "0;" + std::to_string(column) + ";" + std::to_string(row);
    return "\033[<" + place + "M\033[<" + place + "m";
}

std::map<std::string, std::string> terminalEnvironment(const fs::path& drive) {
    return {{"TERM", "xterm-256color"},
            {"LC_ALL", "C.UTF-8"},
            {"NO_COLOR", ""},
            {"TORVA_TRACE", ""},
            {"TORVA_DRIVE_C", drive.string()}};
}

bool installed(const char* program) {
    std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// --- busy loops, inside the program on the terminal ---

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

enum class Poll { none, pollKey, biosOnly };

void biosKeyTest() {
    pc::CpuRegisters r;
    r.ax = 0x0100;
    pc::machine().interrupt(0x16, r);
}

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

int busyProgram(const std::string& resultsPath) {
    app::resetProgramState();
    ui::writeText("Busy benchmark: a key starts the loops.", 1, 1, 0x0F);
    ui::keys.keyText.clear();
    while (ui::keys.keyText.empty()) ui::pollKey();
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

// --- idle ---

struct Idle {
    double cpuPercent = -1, bytesPerSecond = -1;
};

// The bytes and CPU of each process over `span`, read side by side.
std::vector<Idle> idleSideBySide(std::vector<PtyProcess*> processes, Clock::duration span) {
    std::vector<double> cpuBefore;
    for (PtyProcess* p : processes) cpuBefore.push_back(p->cpuNanoseconds());
    std::vector<size_t> bytes(processes.size(), 0);
    Clock::time_point from = Clock::now(), until = from + span;
    char buffer[8192];
    while (Clock::now() < until) {
        std::vector<pollfd> fds;
        for (PtyProcess* p : processes) fds.push_back({p->terminal(), POLLIN, 0});
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (poll(fds.data(), fds.size(), static_cast<int>(std::max(left.count(), 1L))) <= 0)
            continue;
        for (size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & POLLIN)) continue;
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) bytes[i] += static_cast<size_t>(n);
        }
    }
    double wall = seconds(Clock::now() - from);
    std::vector<Idle> out;
    for (size_t i = 0; i < processes.size(); ++i) {
        double cpu = processes[i]->cpuNanoseconds() - cpuBefore[i];
        out.push_back({cpu / (wall * 1e9) * 100.0, static_cast<double>(bytes[i]) / wall});
    }
    return out;
}

// --- key round trips ---

// Away from the half second at which the clock shows the next second, so
// that a tick's bytes are not taken for an answer.
void clearOfTheClockTick() {
    for (;;) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        long ms = now.tv_nsec / 1'000'000;
        if (ms < 380 || ms >= 620) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(625 - ms));
    }
}

// A key and what its answer must hold ("" when any answer will do).
struct KeyAndAnswer {
    std::string key, answer;
};

Spread timeKeys(PtyProcess& p, const std::vector<KeyAndAnswer>& keys) {
    std::vector<double> times;
    for (int i = 0; i < roundTrips; ++i) {
        clearOfTheClockTick();
        p.readFor(5ms);
        const KeyAndAnswer& k = keys[static_cast<size_t>(i) % keys.size()];
        double ms = p.roundTrip(k.key, k.answer);
        if (ms < 0) return {};
        times.push_back(ms);
    }
    return bench::spreadOf(times);
}

struct TorvaKeys {
    Spread cursorMove, click, fieldEdit, screenChange, diskManagerMove;
};

TorvaKeys torvaKeys(PtyProcess& torvaRun) {
    TorvaKeys k;
    torvaRun.send(ctrlHome);
    if (!torvaRun.waitFor("CONFIGURATION SCREEN", 5s)) return k;
    torvaRun.send(keyF1);
    if (!torvaRun.waitFor("DETAIL SCREEN", 5s)) return k;
    torvaRun.readFor(300ms);
    // The selection cursor between lines 0 and 1 (rows 5 and 6, column 4).
    k.cursorMove = timeKeys(torvaRun, {{keyDown, "\033[6;4H"}, {keyUp, "\033[5;4H"}});
    // The same two lines by the mouse: a click on the command of each.
    k.click = timeKeys(torvaRun, {{click(6, 30), "\033[6;4H"}, {click(5, 30), "\033[5;4H"}});
    torvaRun.send(keyF2);  // the label of line 0 in its field
    torvaRun.readFor(300ms);
    k.fieldEdit = timeKeys(torvaRun, {{"x", "x"}, {"\x7f", ""}});
    torvaRun.send("\r");
    torvaRun.readFor(300ms);
    k.screenChange =
        timeKeys(torvaRun, {{keyF10, "CONFIGURATION SCREEN"}, {keyF1, "DETAIL SCREEN"}});
    // Back on the main menu, F9: the disk manager on the drive's root, the
    // cursor on its first file; rows 5 and 6 hold the two long names.
    torvaRun.send(keyF10);
    if (!torvaRun.waitFor("CONFIGURATION SCREEN", 5s)) return k;
    torvaRun.send(ctrlEnd);
    torvaRun.readFor(500ms);
    torvaRun.send(keyF9);
    if (!torvaRun.waitFor("Long Name:", 5s)) return k;
    torvaRun.readFor(300ms);
    k.diskManagerMove = timeKeys(torvaRun, {{keyDown, "\033[6;26H"}, {keyUp, "\033[5;26H"}});
    return k;
}

void printSpread(const char* what, const Spread& s, double peerMedian) {
    if (s.median < 0) {
        std::printf("  %-28s not measured\n", what);
        return;
    }
    std::printf("  %-28s median %6.2f ms, worst %6.2f ms", what, s.median, s.worst);
    if (peerMedian > 0) std::printf("  (%.2f x dialog's median)", s.median / peerMedian);
    std::printf("\n");
}

int atScale(int sessions, int span) {
    if (!bench::raiseOpenFileLimit(3 * static_cast<size_t>(sessions) + 64)) {
        std::printf("too few open files allowed for %d sessions (ulimit -Hn)\n", sessions);
        return 1;
    }
    sync();
    bench::MenuDirectory dir("torva-idle-at-scale");
    std::map<std::string, std::string> peerEnv = {{"TERM", "xterm-256color"},
                                                  {"LC_ALL", "C.UTF-8"}};
    bench::AtScaleRun run(sessions, torva, terminalEnvironment(dir.path), bareClockLoopProgram,
                          peerEnv, dir.path.string());
    if (!run.started()) return 1;
    using bench::Group;
    bench::AtScaleFigures f = run.measure(std::chrono::seconds(span));
    std::printf(
        "%d idle sessions and twice %d bare clock loops, each on its own pty, over %.0f s:\n",
        f.sessions, f.sessions, f.seconds);
    auto line = [&](const char* what, Group g) {
        const bench::GroupFigures& x = f.of(g);
        std::printf(
            "  %-34s %6.3f %% of a core, %5.1f us CPU per tick each; %.2f bytes/s each; "
            "%ld ticks missed%s\n",
            what, x.percent, f.perTick(g), x.bytesPerSecond, x.missed,
            x.gone ? " (some ended)" : "");
    };
    line("torva main menus:", Group::torva);
    line("bare loops forked from here:", Group::forkedLoop);
    line("bare loops, a program of their own:", Group::programLoop);
    // The peer is the loop as a program of its own, as torva is one; the
    // forked loop shows beside it what starting from a file of its own costs.
    std::printf(
        "  torva takes %.2f x the CPU of the loop as a program of its own (goal <= 1.25 at 200 "
        "sessions), %.2f x the forked loops'\n",
        f.ratioTo(Group::programLoop), f.ratioTo(Group::forkedLoop));
    std::printf("  the loop as a program takes %.2f x the same loop forked\n",
                f.of(Group::forkedLoop).percent > 0
                    ? f.of(Group::programLoop).percent / f.of(Group::forkedLoop).percent
                    : 0);
    const bench::GroupFigures& t = f.of(Group::torva);
    bool met = f.ratioTo(Group::programLoop) > 0 && f.ratioTo(Group::programLoop) <= 1.25 &&
               t.missed == 0 && t.gone == 0;
    std::printf("%s\n", met ? "all goals met" : "GOALS MISSED");
    return met ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--sessions") {
        int sessions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
        int span = argc > 3 ? std::max(1, std::atoi(argv[3])) : 30;
        return atScale(sessions, span);
    }
    int span = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    // A program just built has its pages in the page cache still unwritten,
    // which would count as its own: written out first.
    sync();
    bench::MenuDirectory dir("torva-idle-bench");
    for (const char* name : {"a long file name, the first.txt", "a long file name, the second.txt"})
        std::ofstream(dir.path / name) << name;
    bool met = true;

    // Idle, side by side with the peers.
    PtyProcess torvaRun(PtyProcess::program({torva}), terminalEnvironment(dir.path),
                        dir.path.string());
    std::map<std::string, std::string> withoutMouse = terminalEnvironment(dir.path);
    withoutMouse["TORVA_MOUSE"] = "0";
    PtyProcess torvaWithoutMouse(PtyProcess::program({torva}), withoutMouse, dir.path.string());
    if (!torvaRun.waitFor("F10 DOS", 10s) || !torvaWithoutMouse.waitFor("F10 DOS", 10s)) {
        std::printf("torva did not show its main screen\n");
        return 1;
    }
    bool haveWatch = installed("watch"), haveDialog = installed("dialog");
    std::map<std::string, std::string> peerEnv = {{"TERM", "xterm-256color"},
                                                  {"LC_ALL", "C.UTF-8"}};
    std::optional<PtyProcess> watchRun, dialogRun;
    if (haveWatch) watchRun.emplace(PtyProcess::program({"watch", "-n", "1", "date"}), peerEnv);
    if (haveDialog)
        dialogRun.emplace(PtyProcess::program({"dialog", "--menu", "Pick one", "20", "50", "10",
                                               "1", "One", "2", "Two", "3", "Three", "4", "Four"}),
                          peerEnv);
    torvaRun.readFor(1500ms);
    torvaWithoutMouse.readFor(100ms);
    if (watchRun) watchRun->readFor(100ms);
    if (dialogRun) dialogRun->readFor(100ms);

    PtyProcess bareRun([] { return bench::bareClockLoop(); }, peerEnv);
    std::vector<PtyProcess*> idlers = {&torvaRun, &bareRun, &torvaWithoutMouse};
    if (watchRun) idlers.push_back(&*watchRun);
    std::vector<Idle> idle = idleSideBySide(idlers, std::chrono::seconds(span));
    torvaWithoutMouse.stop();
    PtyProcess::Memory torvaMemory = torvaRun.privateMemory();
    PtyProcess::Memory dialogMemory;
    if (dialogRun) dialogMemory = dialogRun->privateMemory();

    // A share of one core in percent, as microseconds of CPU per second:
    // one clock tick's worth.
    auto perTick = [](const Idle& i) { return i.cpuPercent * 1e4; };
    std::printf("idle main screen over %d s, per session (one clock tick a second):\n", span);
    std::printf(
        "  torva:           %7.1f us CPU per tick, %.5f %% of a core, 1,000 sessions %5.2f %% "
        "(goal <= 25 us, 2.5 %%); %.2f bytes/s (goal <= 12)\n",
        perTick(idle[0]), idle[0].cpuPercent, idle[0].cpuPercent * 1000, idle[0].bytesPerSecond);
    std::printf("  torva, TORVA_MOUSE=0: %7.1f us CPU per tick, %.2f bytes/s\n", perTick(idle[2]),
                idle[2].bytesPerSecond);
    if (watchRun)
        std::printf(
            "  watch -n 1 date: %7.1f us CPU per tick, %.5f %% of a core, 1,000 sessions %5.2f %%; "
            "%.2f bytes/s; torva takes %.2f x its CPU\n",
            perTick(idle[3]), idle[3].cpuPercent, idle[3].cpuPercent * 1000, idle[3].bytesPerSecond,
            idle[3].cpuPercent > 0 ? idle[0].cpuPercent / idle[3].cpuPercent : 0);
    else
        std::printf("  watch is not installed: no peer for the tick (apt-get install procps)\n");
    std::printf(
        "  a bare tick:     %7.1f us CPU per tick (a loop that wakes, reads the clock and writes "
        "the time: the least a tick costs here)\n",
        perTick(idle[1]));
    std::printf("  private memory: torva %ld KiB (%ld written, %ld clean; goal <= 1024)",
                torvaMemory.total(), torvaMemory.dirty, torvaMemory.clean);
    if (dialogRun)
        std::printf(", dialog --menu %ld KiB (%ld written, %ld clean)\n", dialogMemory.total(),
                    dialogMemory.dirty, dialogMemory.clean);
    else
        std::printf("; dialog is not installed (apt-get install dialog)\n");
    met = met && idle[0].cpuPercent >= 0 && perTick(idle[0]) <= 25 &&
          idle[0].bytesPerSecond <= 12 && torvaMemory.total() > 0 && torvaMemory.total() <= 1024;

    // Keys.
    TorvaKeys keys = torvaKeys(torvaRun);
    Spread dialogMove;
    if (dialogRun) dialogMove = timeKeys(*dialogRun, {{keyDown, ""}, {keyUp, ""}});
    torvaRun.stop();
    if (dialogRun) dialogRun->stop();
    if (watchRun) watchRun->stop();
    bareRun.stop();

    std::printf("key to screen, %d round trips each:\n", roundTrips);
    printSpread("torva cursor move", keys.cursorMove, dialogMove.median);
    printSpread("torva click", keys.click, dialogMove.median);
    printSpread("torva field edit", keys.fieldEdit, dialogMove.median);
    printSpread("torva screen change", keys.screenChange, dialogMove.median);
    printSpread("torva disk manager move", keys.diskManagerMove, dialogMove.median);
    if (dialogRun)
        printSpread("dialog --menu cursor move", dialogMove, 0);
    else
        std::printf("  dialog is not installed: no peer for the key times\n");
    for (const Spread& s :
         {keys.cursorMove, keys.click, keys.fieldEdit, keys.screenChange, keys.diskManagerMove}) {
        met = met && s.median >= 0;
        if (dialogMove.median > 0) met = met && s.median <= 2 * dialogMove.median;
    }

    // Busy loops, inside the program.
    std::string results = (dir.path / "busy-results").string();
    std::map<std::string, std::string> env = terminalEnvironment(dir.path);
    PtyProcess busy(
        [&] {
            return pc::terminal::runOnTerminal("idle_bench",
                                               pc::booted([&] { return busyProgram(results); }));
        },
        env, dir.path.string());
    busy.readFor(1000ms);
    busy.send("x");
    int status = busy.wait(300s);
    double without = 0, with = 0, bios = 0;
    std::ifstream(results) >> without >> with >> bios;
    double ratio = without > 0 ? with / without : 0;
    std::printf(
        "busy, %d lines written: %.3f s without polling, %.3f s polling each line, "
        "ratio %.2f (goal <= 1.5)\n",
        busyUnits, without, with, ratio);
    std::printf(
        "      the BIOS key test alone (INT 16h 01h, no clock refresh): %.3f s, ratio %.2f\n", bios,
        without > 0 ? bios / without : 0);
    met = met && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ratio > 0 && ratio <= 1.5;

    std::printf("%s\n", met ? "all goals met" : "GOALS MISSED");
    return met ? 0 : 1;
}
