#include "pc/terminal/terminal_screen.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "pc/terminal/terminal_signals.h"

namespace pc::terminal {

namespace {

// xterm's metaSendsEscape: save the setting, switch it on; restore it.
constexpr const char* metaEscapeOn = "\033[?1036s\033[?1036h";
constexpr const char* metaEscapeRestore = "\033[?1036r";

std::string capability(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

bool isXterm() {
    const char* term = std::getenv("TERM");
    return term != nullptr && std::strncmp(term, "xterm", 5) == 0;
}

}  // namespace

TerminalScreen::~TerminalScreen() {
    if (screen_) close(0, 0);
}

void TerminalScreen::writeRaw(const std::string& bytes) const {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

void TerminalScreen::open() {
    tcgetattr(STDIN_FILENO, &normalModes_);
    unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    xterm_ = isXterm();
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) throw std::runtime_error("cannot take over the terminal");
    set_term(screen_);

    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    // Input is read by the key decoder, not by ncurses: never cut an update
    // short because keys are waiting.
    typeahead(-1);
    stayOnNormalScreen();
    if (xterm_) writeRaw(metaEscapeOn);

    std::string restore = capability("sgr0") + capability("cnorm");
    if (xterm_) restore += metaEscapeRestore;
    signals::install(restore, normalModes_);
}

void TerminalScreen::stayOnNormalScreen() {
    // ncurses enters the alternate screen on its first update (again after
    // each endwin). Let that update go out, leave the alternate screen, and
    // have the next update clear the normal one, which still shows what was
    // there before.
    refresh();
    std::string leave = capability("rmcup");
    if (!leave.empty()) writeRaw(leave);
    clearok(curscr, TRUE);
}

void TerminalScreen::handBack(int row, int column) {
    endwin();
    // endwin leaves the cursor at the bottom (and leaving the alternate screen
    // once more may move it back to where it was at the start): put it
    // where the program had it.
    std::string place = capability("cup");
    if (!place.empty()) {
        const char* at = tiparm(place.c_str(), row, column);
        if (at) writeRaw(at);
    }
    writeRaw(capability("cnorm"));
    if (xterm_) writeRaw(metaEscapeRestore);
    tcsetattr(STDIN_FILENO, TCSANOW, &normalModes_);
}

void TerminalScreen::suspend(int row, int column) {
    if (!screen_ || suspended_) return;
    // Marked normal only once it is: a signal meanwhile still restores it.
    handBack(row, column);
    signals::setTerminalNormal(true);
    suspended_ = true;
}

void TerminalScreen::resume() {
    if (!screen_ || !suspended_) return;
    suspended_ = false;
    // Marked raw before it is, so that a signal from here on restores it.
    signals::setTerminalNormal(false);
    if (xterm_) writeRaw(metaEscapeOn);
    stayOnNormalScreen();
}

void TerminalScreen::close(int row, int column) {
    if (!screen_) return;
    if (!suspended_) handBack(row, column);
    signals::setTerminalNormal(true);
    signals::uninstall();
    delscreen(screen_);
    screen_ = nullptr;
    suspended_ = false;
}

}  // namespace pc::terminal
