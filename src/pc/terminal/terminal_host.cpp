#include "pc/terminal/terminal_host.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "pc/machine/machine.h"
#include "pc/machine/trace.h"
#include "pc/terminal/escape_delay.h"
#include "pc/terminal/terminal_signals.h"
#include "pc/terminal/terminfo_keys.h"

namespace pc::terminal {

namespace {

using Millis = std::chrono::milliseconds;

Millis monotonicNow() {
    return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

TerminalFamily familyOfThisTerminal() {
    const char* term = std::getenv("TERM");
    return familyOfTerminal(term ? term : "");
}

}  // namespace

TerminalHost::TerminalHost(const std::string& programName, bool colour)
    : decoder_(familyOfThisTerminal()) {
    screen_.open();
    presenter_.open(screen_, colour, programName);
    decoder_.addTerminalKeys(currentTerminalKeys());
    decoder_.setEscapeDelay(escapeDelayFrom(std::getenv("ESCDELAY")));
    screen_.takeOver(presenter_.takeString(), presenter_.restoreString());
}

TerminalHost::~TerminalHost() {
    finish();
}

void TerminalHost::detach(Machine& machine) {
    if (machine_ != &machine) return;
    showLastScreen();
    machine_ = nullptr;
}

HostTime TerminalHost::now() {
    return clock_.now();
}

void TerminalHost::present() {
    if (!machine_ || !screen_.isOpen() || screen_.suspended()) return;
    presenter_.draw(*machine_);
}

void TerminalHost::beep() {
    if (screen_.isOpen() && !screen_.suspended()) presenter_.ringBell();
}

void TerminalHost::showLastScreen() {
    present();
    if (!machine_) return;
    cursorRow_ = Presenter::cursorRow(*machine_);
    cursorColumn_ = Presenter::cursorColumn(*machine_);
}

void TerminalHost::suspend() {
    if (!screen_.isOpen() || screen_.suspended()) return;
    showLastScreen();
    presenter_.handBack(cursorRow_, cursorColumn_);
    screen_.suspend();
}

void TerminalHost::resume() {
    if (!screen_.suspended()) return;
    screen_.resume();
    presenter_.followSize();
    present();
}

void TerminalHost::finish() {
    if (!screen_.isOpen()) return;
    if (!screen_.suspended()) {
        showLastScreen();
        presenter_.handBack(cursorRow_, cursorColumn_);
    }
    screen_.close();
}

void TerminalHost::takeSignalNews() {
    if (signals::takeResized()) presenter_.followSize();
    if (signals::takeRepaint()) presenter_.invalidate();
    present();
}

bool TerminalHost::readInput() {
    char buffer[4096];
    for (;;) {
        ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n > 0) {
            std::string_view bytes(buffer, static_cast<size_t>(n));
            trace::terminalBytes(bytes);
            size_t mouseBefore = decoder_.mouseEventsQueued();
            decoder_.feed(bytes, monotonicNow());
            // More keys at once than the BIOS can keep: dropped with the beep.
            if (decoder_.takeOverflow()) beep();
            // Reports of a mouse the PC does not have are no one's.
            if (!screen_.reportsMouse())
                while (decoder_.takeMouseEvent()) {
                }
            return decoder_.mouseEventsQueued() > mouseBefore;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return false;  // (EWOULDBLOCK is the same error)
        signals::hangUp();                           // end of input: the terminal is gone
    }
}

std::optional<BiosKey> TerminalHost::nextDecodedKey() {
    // Nothing to see: typing blind does nothing.
    if (presenter_.tooSmall()) decoder_.clear();
    std::optional<BiosKey> key = decoder_.take();
    if (key) trace::biosKey(*key);
    return key;
}

std::optional<MouseEvent> TerminalHost::nextMouseEvent() {
    if (presenter_.tooSmall()) decoder_.clear();
    std::optional<MouseEvent> event = decoder_.takeMouseEvent();
    if (event) trace::mouseEvent(*event);
    return event;
}

void TerminalHost::settleDue(Millis now) {
    // Nothing waits for time (no lone Esc, no paste): the decoder has nothing to do.
    if (std::optional<Millis> due = decoder_.deadline(); due && *due <= now) decoder_.expire(now);
}

std::optional<BiosKey> TerminalHost::nextKey(std::chrono::milliseconds wait) {
    // The clock is read here, and again only when a poll ends early (bytes,
    // a signal); a poll that runs out ends at the end of its timeout.
    Millis now = monotonicNow();
    // A busy program (one that does work between its key tests) asks without
    // waiting, possibly after every small step: look at the terminal only
    // every few milliseconds then, which no typist notices. The look that
    // ended a wait counts: the program that woke to redraw its clock does
    // not look again before it waits once more (and shows the clock then).
    if (wait.count() == 0 && now - lastLook_ < busyLookInterval) return nextDecodedKey();
    struct LookEnd {
        Millis& lastLook;
        const Millis& now;
        ~LookEnd() { lastLook = now; }
    } lookEnd{lastLook_, now};
    present();
    bool limited = wait != untilAKey;
    Millis until = limited ? now + wait : Millis::max();
    for (;;) {
        settleDue(now);
        if (auto key = nextDecodedKey()) return key;

        int timeout = -1;
        if (limited) timeout = static_cast<int>(std::max(until - now, Millis(0)).count());
        if (auto settle = decoder_.deadline()) {
            int toSettle = static_cast<int>(std::max(*settle - now, Millis(0)).count());
            timeout = timeout < 0 ? toSettle : std::min(timeout, toSettle);
        }
        pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {signals::wakeDescriptor(), POLLIN, 0}};
        int ready = poll(watched, watched[1].fd >= 0 ? 2 : 1, timeout);
        now = ready == 0 ? now + Millis(timeout) : monotonicNow();
        if (ready < 0 && errno != EINTR) signals::hangUp();
        if (ready < 0 || (watched[1].revents & POLLIN)) takeSignalNews();
        bool mouseReport = false;
        if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR)))
            mouseReport = readInput();
        // The program asks its mouse driver once it has no key.
        if (mouseReport && !decoder_.hasKey()) return std::nullopt;
        if (ready > 0 && (watched[0].revents & POLLNVAL)) signals::hangUp();

        if (limited && now >= until) {
            settleDue(now);
            return nextDecodedKey();
        }
    }
}

}  // namespace pc::terminal
