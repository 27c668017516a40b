#pragma once
// Idle at the scale of a login host: N torva sessions on their main menus
// and N bare clock loops, each on an 80 x 25 pty of its own, in the same
// run; the loops twice over, as a program of their own started from its
// file, as torva is (the peer the goal is for), and forked from the
// benchmark (which costs less on this kind of machine, whatever it does
// per tick: its figure stands beside). Each group wakes in a burst of its own, as N sessions of one
// kind would on a host: torva at the half second, the forked loops at the
// second, the program at a quarter past. Every pty is drained throughout. Measured over the span:
// the share of a core each group takes (the scheduler's nanosecond account, summed over its
// processes), and so the ratios, which are what one idle session costs beside the least a clock
// tick can cost when that many wake each second; the ticks each group missed (a whole second in
// which a session sent nothing); the bytes a torva session sends per second.

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bare_clock_loop.h"
#include "pty_process.h"

namespace bench {

// The three groups of a run.
enum class Group { torva, forkedLoop, programLoop };
constexpr int groups = 3;

struct GroupFigures {
    double percent = -1;        // of one core, all sessions together
    long missed = 0;            // ticks, all sessions together
    int gone = 0;               // sessions that ended during the run
    double bytesPerSecond = 0;  // per session
};

struct AtScaleFigures {
    int sessions = 0;
    double seconds = 0;
    GroupFigures group[groups];

    const GroupFigures& of(Group g) const { return group[static_cast<int>(g)]; }
    // torva's share beside a group of loops'.
    double ratioTo(Group loops) const {
        return of(loops).percent > 0 ? of(Group::torva).percent / of(loops).percent : 0;
    }
    // Microseconds of CPU per second of one session: one tick's worth.
    double perTick(Group g) const { return of(g).percent * 1e4 / sessions; }
};

// Each session holds a descriptor here (its pty): the soft limit of open
// files up to the hard one. False when even that is fewer than `wanted`.
inline bool raiseOpenFileLimit(size_t wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    return limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted;
}

class AtScaleRun {
  public:
    // `torva` with `torvaEnv` in `directory`; the loops with `peerEnv`,
    // the program of its own at `loopProgram`.
    AtScaleRun(int sessions, const std::string& torva,
               const std::map<std::string, std::string>& torvaEnv, const std::string& loopProgram,
               const std::map<std::string, std::string>& peerEnv, const std::string& directory)
        : sessions_(sessions) {
        for (int i = 0; i < sessions; ++i) {
            auto p =
                std::make_unique<PtyProcess>(PtyProcess::program({torva}), torvaEnv, directory);
            if (!p->started() || !p->waitFor("F10 DOS", std::chrono::seconds(20))) {
                std::printf("torva session %d did not show its main screen\n", i + 1);
                return;
            }
            add(std::move(p), Group::torva);
        }
        lastTorvaStart_ = Clock::now();
        for (int i = 0; i < sessions; ++i) {
            add(std::make_unique<PtyProcess>([] { return bareClockLoop(); }, peerEnv),
                Group::forkedLoop);
            add(std::make_unique<PtyProcess>(PtyProcess::program({loopProgram, "250"}), peerEnv),
                Group::programLoop);
        }
        started_ = true;
    }
    ~AtScaleRun() {
        // All asked to end at once; each is then waited for.
        for (Session& s : running_)
            if (s.process->started()) kill(s.process->pid(), SIGTERM);
    }
    AtScaleRun(const AtScaleRun&) = delete;
    AtScaleRun& operator=(const AtScaleRun&) = delete;

    bool started() const { return started_; }

    // Settles (every torva's notice line gone, 15 s after its main screen),
    // then measures over `span`.
    AtScaleFigures measure(Clock::duration span) {
        drain(lastTorvaStart_ + std::chrono::seconds(17));
        for (Session& s : running_) {
            s.cpuBefore = s.process->cpuNanoseconds();
            s.bytes = 0;
            s.secondsWithBytes.clear();
        }
        Clock::time_point from = Clock::now();
        time_t firstSecond = realSecond() + 1;
        drain(from + span);
        double wall = std::chrono::duration<double>(Clock::now() - from).count();
        time_t endSecond = realSecond();  // the second in progress is not counted

        AtScaleFigures f;
        f.sessions = sessions_;
        f.seconds = wall;
        double ns[groups] = {};
        size_t bytes[groups] = {};
        long wholeSeconds = std::max<long>(0, endSecond - firstSecond);
        for (Session& s : running_) {
            long ticked = std::count_if(
                s.secondsWithBytes.begin(), s.secondsWithBytes.end(),
                [&](time_t second) { return second >= firstSecond && second < endSecond; });
            const int g = static_cast<int>(s.group);
            ns[g] += s.process->cpuNanoseconds() - s.cpuBefore;
            bytes[g] += s.bytes;
            f.group[g].missed += wholeSeconds - ticked;
            f.group[g].gone += s.gone ? 1 : 0;
        }
        for (int g = 0; g < groups; ++g) {
            f.group[g].percent = ns[g] / (wall * 1e9) * 100.0;
            f.group[g].bytesPerSecond = static_cast<double>(bytes[g]) / sessions_ / wall;
        }
        return f;
    }

  private:
    struct Session {
        std::unique_ptr<PtyProcess> process;
        Group group = Group::torva;
        bool gone = false;
        double cpuBefore = 0;
        size_t bytes = 0;
        std::vector<time_t> secondsWithBytes;  // each once, in order
    };

    static time_t realSecond() {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return now.tv_sec;
    }

    void add(std::unique_ptr<PtyProcess> p, Group group) {
        fds_.push_back({p->terminal(), POLLIN, 0});
        Session s;
        s.process = std::move(p);
        s.group = group;
        running_.push_back(std::move(s));
    }

    // Reads every pty until `until`, noting for each the seconds that brought bytes.
    void drain(Clock::time_point until) {
        char buffer[8192];
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0) return;
            if (poll(fds_.data(), fds_.size(), static_cast<int>(left.count())) <= 0) continue;
            time_t second = realSecond();
            for (size_t i = 0; i < fds_.size(); ++i) {
                if (fds_[i].fd < 0 || fds_[i].revents == 0) continue;
                Session& s = running_[i];
                ssize_t n = read(fds_[i].fd, buffer, sizeof buffer);
                if (n <= 0) {
                    // Its end: no longer watched.
                    s.gone = true;
                    fds_[i].fd = -1;
                    continue;
                }
                s.bytes += static_cast<size_t>(n);
                if (s.secondsWithBytes.empty() || s.secondsWithBytes.back() != second)
                    s.secondsWithBytes.push_back(second);
            }
        }
    }

    int sessions_;
    bool started_ = false;
    Clock::time_point lastTorvaStart_{};
    std::vector<Session> running_;
    std::vector<pollfd> fds_;
};

}  // namespace bench
