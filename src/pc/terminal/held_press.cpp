#include "pc/terminal/held_press.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace pc::terminal {

namespace {

volatile sig_atomic_t buttonHeld = 0;

constexpr unsigned char esc = 0x1B;

// How far into a mouse report the bytes read so far are: ESC [ < params
// final (SGR: final m is a release), or ESC [ M and three bytes (X10: a
// button byte whose low bits are 3 is a release).
struct ReportReader {
    enum class Read { more, release, otherReport, noReport };
    int at = 0;  // bytes of the report so far
    bool sgr = false;
    bool release = false;

    Read add(unsigned char c) {
        const int place = at++;
        if (place == 0) return c == esc ? Read::more : Read::noReport;
        if (place == 1) return c == '[' ? Read::more : Read::noReport;
        if (place == 2) {
            sgr = c == '<';
            return sgr || c == 'M' ? Read::more : Read::noReport;
        }
        if (sgr) {
            if (c >= 0x20 && c <= 0x3F) return Read::more;
            if (c == 'm') return Read::release;
            return c == 'M' ? Read::otherReport : Read::noReport;
        }
        if (place == 3) release = ((c - 32) & 3) == 3;
        if (place < 5) return Read::more;
        return release ? Read::release : Read::otherReport;
    }
};

long millisecondsSince(const timespec& start) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1'000'000;
}

}  // namespace

void setButtonHeld(bool held) {
    buttonHeld = held ? 1 : 0;
}

void finishHeldPress() {
    if (!buttonHeld) return;
    buttonHeld = 0;
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    ReportReader reader;
    for (;;) {
        const long left = releaseWait.count() - millisecondsSince(start);
        if (left <= 0) return;
        pollfd input{STDIN_FILENO, POLLIN, 0};
        int ready = poll(&input, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || !(input.revents & POLLIN)) return;
        unsigned char c = 0;
        ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return;
        switch (reader.add(c)) {
            case ReportReader::Read::more:
                break;
            case ReportReader::Read::otherReport:
                reader = ReportReader{};
                break;
            case ReportReader::Read::release:
            case ReportReader::Read::noReport:
                return;
        }
    }
}

}  // namespace pc::terminal
