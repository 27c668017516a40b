#include "pc/terminal/terminal_host.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "pc/machine/host_time.h"
#include "pc/machine/machine.h"
#include "pc/terminal/terminal_signals.h"
#include "pc/terminal/terminfo_keys.h"

namespace pc::terminal {

namespace {

using Millis = std::chrono::milliseconds;

Millis monotonicNow() {
    return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

TerminalHost::TerminalHost(const std::string& programName, bool colour) {
    screen_.open();
    presenter_.open(colour, screen_.unicode(), programName);
    decoder_.addTerminalKeys(currentTerminalKeys());
    erase();
}

TerminalHost::~TerminalHost() {
    finish();
}

HostTime TerminalHost::now() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // The program reads the clock in every loop; the local date and time
    // need working out only when the second changes.
    if (ts.tv_sec != localSecond_) {
        localtime_r(&ts.tv_sec, &local_);
        localSecond_ = ts.tv_sec;
    }
    return hostTimeOf(local_, static_cast<int>(ts.tv_nsec / 10'000'000));
}

void TerminalHost::present() {
    if (!machine_ || !screen_.isOpen() || screen_.suspended()) return;
    presenter_.draw(*machine_);
}

void TerminalHost::beep() {
    if (screen_.isOpen() && !screen_.suspended()) ::beep();
}

std::pair<int, int> TerminalHost::programCursor() const {
    if (!machine_) return {0, 0};
    return {Presenter::cursorRow(*machine_), Presenter::cursorColumn(*machine_)};
}

void TerminalHost::suspend() {
    if (!screen_.isOpen() || screen_.suspended()) return;
    present();
    auto [row, column] = programCursor();
    screen_.suspend(row, column);
}

void TerminalHost::resume() {
    if (!screen_.suspended()) return;
    screen_.resume();
    followWindowSize();
    presenter_.invalidate();
    present();
}

void TerminalHost::finish() {
    if (!screen_.isOpen()) return;
    present();
    auto [row, column] = programCursor();
    screen_.close(row, column);
}

void TerminalHost::followWindowSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resize_term(size.ws_row, size.ws_col);
    clearok(curscr, TRUE);
    presenter_.invalidate();
}

void TerminalHost::readInput() {
    char buffer[4096];
    for (;;) {
        ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n > 0) {
            decoder_.feed(std::string_view(buffer, static_cast<size_t>(n)), monotonicNow());
            return;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return;  // EWOULDBLOCK is the same code here
        signals::hangUp();                     // end of input: the terminal is gone
    }
}

std::optional<BiosKey> TerminalHost::nextKey(std::chrono::milliseconds wait) {
    Millis start = monotonicNow();
    // A busy program (one that does work between its key tests) asks without
    // waiting, possibly after every small step: look at the terminal only
    // every few milliseconds then, which no typist notices.
    if (wait.count() == 0 && start - lastLook_ < busyLookInterval) return decoder_.take();
    lastLook_ = start;
    present();
    Millis until = start + wait;
    for (;;) {
        Millis now = monotonicNow();
        decoder_.expire(now);
        if (presenter_.tooSmall()) decoder_.clear();  // nothing to see: typing blind does nothing
        if (auto key = decoder_.take()) return key;

        Millis left = until - now;
        if (auto settle = decoder_.deadline()) left = std::min(left, *settle - now);
        if (left < Millis(0)) left = Millis(0);
        pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {signals::wakeDescriptor(), POLLIN, 0}};
        int ready = poll(watched, watched[1].fd >= 0 ? 2 : 1, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) signals::hangUp();
        if ((watched[1].revents & POLLIN) && signals::takeResized()) {
            followWindowSize();
            present();
        }
        if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR))) readInput();
        if (ready > 0 && (watched[0].revents & POLLNVAL)) signals::hangUp();

        if (monotonicNow() >= until) {
            decoder_.expire(monotonicNow());
            if (presenter_.tooSmall()) decoder_.clear();
            return decoder_.take();
        }
    }
}

}  // namespace pc::terminal
