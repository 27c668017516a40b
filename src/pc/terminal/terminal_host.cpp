#include "pc/terminal/terminal_host.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "pc/machine/machine.h"
#include "pc/machine/posix_io.h"
#include "pc/machine/trace.h"
#include "pc/terminal/escape_delay.h"
#include "pc/terminal/held_press.h"
#include "pc/terminal/input_charset.h"
#include "pc/terminal/terminal_signals.h"
#include "pc/terminal/terminfo_keys.h"

namespace pc::terminal {

namespace {

using Millis = std::chrono::milliseconds;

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
    decoder_.setCharacterSet(localeInputCharset());
    screen_.takeOver(presenter_.takeString(), presenter_.restoreString());
    // Ctrl-Z (the line's own suspend character) stops the program where a
    // stop is allowed (SIGTSTP not ignored); elsewhere it is no key.
    if (std::optional<uint8_t> suspend = screen_.suspendCharacter())
        decoder_.setSuspendCharacter(*suspend, !signals::stopIgnored());
}

TerminalHost::~TerminalHost() {
    finish();
}

void TerminalHost::detach(Machine& machine) {
    if (machine_ != &machine) return;
    showLastScreen();
    machine_ = nullptr;
}

[[gnu::hot]] HostTime TerminalHost::now() {
    return reading_.forProgram(machine_, [this] { return readClock(); }).local;
}

[[gnu::hot]] HostTime TerminalHost::nowForWait() {
    return reading_.forMachine(machine_, [this] { return readClock(); }).local;
}

[[gnu::hot]] TerminalHost::Reading TerminalHost::readClock() {
    const ClockReading wall = readRealTimeClock();
    run_ += timeBetween(lastWall_, wall);
    lastWall_ = wall;
    return {clock_.at(wall), std::chrono::duration_cast<Millis>(run_)};
}

[[gnu::hot]] void TerminalHost::present() {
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

void TerminalHost::readInput(Millis now) {
    char buffer[4096];
    for (;;) {
        ssize_t n = readRetried(STDIN_FILENO, buffer, sizeof buffer);
        if (n > 0) {
            std::string_view bytes(buffer, static_cast<size_t>(n));
            trace::terminalBytes(bytes);
            decoder_.feed(bytes, now);
            // More keys at once than the BIOS can keep: dropped with the beep.
            if (decoder_.takeOverflow()) beep();
            // A hand-back of the terminal waits for the release of a button held.
            setButtonHeld(screen_.reportsMouse() && decoder_.buttonHeld());
            return;
        }
        if (n < 0 && errno == EAGAIN) return;  // (EWOULDBLOCK is the same error)
        signals::hangUp();                     // end of input: the terminal is gone
    }
}

[[gnu::hot]] std::optional<Input> TerminalHost::nextDecoded() {
    // Nothing to see: typing blind does nothing.
    if (presenter_.tooSmall()) decoder_.clear();
    while (std::optional<DecodedInput> input = decoder_.take()) {
        if (const BiosKey* key = std::get_if<BiosKey>(&*input)) {
            trace::biosKey(*key);
            return *key;
        }
        if (const MouseEvent* event = std::get_if<MouseEvent>(&*input)) {
            // Reports of a mouse the PC does not have are no one's.
            if (!screen_.reportsMouse()) continue;
            trace::mouseEvent(*event);
            return *event;
        }
        // Ctrl-Z: the terminal is handed back as at SIGTSTP, and the whole
        // process group stops (torva-signon with it), so that the shell
        // sees the job stop; from here on once it is continued.
        signals::stopProcessGroup();
    }
    return std::nullopt;
}

[[gnu::hot]] void TerminalHost::settleDue(Millis now) {
    // Nothing waits for time (no lone Esc, no paste): the decoder has nothing to do.
    if (std::optional<Millis> due = decoder_.deadline(); due && *due <= now) decoder_.expire(now);
}

[[gnu::hot]] std::optional<Input> TerminalHost::nextInput(std::chrono::milliseconds wait) {
    // The reading of the clock kept since the last wait ended, or since the
    // program's work after it; a wait that ends, whatever ended it, reads
    // the clock anew for what follows (the program's clock among it).
    Millis now = reading_.forMachine(machine_, [this] { return readClock(); }).run;
    // A busy program (one that does work between its key tests) asks without
    // waiting, possibly after every small step: look at the terminal only
    // every few milliseconds then, which no typist notices. The look that
    // ended a wait counts: the program that woke to redraw its clock does
    // not look again before it waits once more (and shows the clock then).
    if (wait.count() == 0 && now - lastLook_ < busyLookInterval) return nextDecoded();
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
        if (auto input = nextDecoded()) return input;

        int timeout = -1;
        if (limited) timeout = static_cast<int>(std::max(until - now, Millis(0)).count());
        if (auto settle = decoder_.deadline()) {
            int toSettle = static_cast<int>(std::max(*settle - now, Millis(0)).count());
            timeout = timeout < 0 ? toSettle : std::min(timeout, toSettle);
        }
        pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {signals::wakeDescriptor(), POLLIN, 0}};
        int ready = poll(watched, watched[1].fd >= 0 ? 2 : 1, timeout);
        now = reading_.anew(machine_, [this] { return readClock(); }).run;
        if (ready < 0 && errno != EINTR) signals::hangUp();
        if (ready < 0 || (watched[1].revents & POLLIN)) takeSignalNews();
        if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR))) readInput(now);
        if (ready > 0 && (watched[0].revents & POLLNVAL)) signals::hangUp();

        if (limited && now >= until) {
            settleDue(now);
            return nextDecoded();
        }
    }
}

}  // namespace pc::terminal
