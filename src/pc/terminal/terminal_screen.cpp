#include "pc/terminal/terminal_screen.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "pc/machine/posix_io.h"
#include "pc/terminal/held_press.h"
#include "pc/terminal/terminal_signals.h"

namespace pc::terminal {

namespace {

// xterm's metaSendsEscape: save the setting, switch it on; restore it.
constexpr std::string_view metaEscapeOn = "\033[?1036s\033[?1036h";
constexpr std::string_view metaEscapeRestore = "\033[?1036r";
// Bracketed paste, so that a paste comes as text (key_decoder.h); a
// terminal without it ignores the mode, as it does every mode it lacks.
constexpr std::string_view pasteBracketsOn = "\033[?2004h";
constexpr std::string_view pasteBracketsOff = "\033[?2004l";
// Mouse presses and releases reported, with SGR places; and off again.
constexpr std::string_view mouseOn = "\033[?1000h\033[?1006h";
constexpr std::string_view mouseOff = "\033[?1006l\033[?1000l";

bool isXterm() {
    const char* term = std::getenv("TERM");
    return term != nullptr && std::strncmp(term, "xterm", 5) == 0;
}

// Whether to have the terminal report the mouse: TORVA_MOUSE=0 leaves the
// terminal's own text selection alone.
bool mouseWanted(bool xterm) {
    const char* setting = std::getenv("TORVA_MOUSE");
    if (setting != nullptr && std::strcmp(setting, "0") == 0) return false;
    char name[] = "kmous";
    const char* kmous = tigetstr(name);
    bool described = kmous != nullptr && kmous != reinterpret_cast<const char*>(-1) && *kmous;
    return described || xterm;
}

// The line as the program needs it: every byte as typed, at once, no echo,
// no signals from keys, no flow control, no translation of CR.
termios rawFrom(const termios& normal) {
    termios raw = normal;
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

}  // namespace

TerminalScreen::~TerminalScreen() {
    close();
}

void TerminalScreen::open() {
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK)
        throw std::runtime_error("cannot take over the terminal");
    if (tcgetattr(STDIN_FILENO, &normalModes_) != 0)
        throw std::runtime_error(std::string("cannot take over the terminal: ") +
                                 std::strerror(errno));
    rawModes_ = rawFrom(normalModes_);
    xterm_ = isXterm();
    mouse_ = mouseWanted(xterm_);
    open_ = true;
}

void TerminalScreen::takeOver(const std::string& takeBytes, const std::string& restoreBytes) {
    std::string restore = restoreBytes + std::string(pasteBracketsOff);
    takeBytes_ = takeBytes + std::string(pasteBracketsOn);
    if (xterm_) {
        restore += metaEscapeRestore;
        takeBytes_ += metaEscapeOn;
    }
    if (mouse_) {
        restore += mouseOff;
        takeBytes_ += mouseOn;
    }
    // Handlers first: from the moment the line is raw a signal restores it.
    signals::install(restore, normalModes_, rawModes_, takeBytes_);
    ownsLine_ = true;
    setRaw();
    write(takeBytes_);
}

[[gnu::hot]] void TerminalScreen::write(std::string_view bytes) const {
    writeWhole(STDOUT_FILENO, bytes);
}

TerminalSize TerminalScreen::size() const {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        return {ws.ws_row, ws.ws_col};
    TerminalSize described;
    if (tigetnum("lines") > 0) described.height = tigetnum("lines");
    if (tigetnum("cols") > 0) described.width = tigetnum("cols");
    return described;
}

void TerminalScreen::setRaw() const {
    tcsetattr(STDIN_FILENO, TCSADRAIN, &rawModes_);
}

void TerminalScreen::handBack() const {
    write(pasteBracketsOff);
    if (xterm_) write(metaEscapeRestore);
    if (mouse_) write(mouseOff);
    finishHeldPress();
    tcsetattr(STDIN_FILENO, TCSADRAIN, &normalModes_);
}

std::optional<uint8_t> TerminalScreen::suspendCharacter() const {
    const cc_t c = normalModes_.c_cc[VSUSP];
    if (!open_ || c == _POSIX_VDISABLE) return std::nullopt;
    return static_cast<uint8_t>(c);
}

void TerminalScreen::suspend() {
    if (!ownsLine_ || suspended_) return;
    // Marked normal only once it is: a signal meanwhile still restores it.
    handBack();
    signals::setTerminalNormal(true);
    suspended_ = true;
}

void TerminalScreen::resume() {
    if (!ownsLine_ || !suspended_) return;
    suspended_ = false;
    // Marked raw before it is, so that a signal from here on restores it.
    signals::setTerminalNormal(false);
    setRaw();
    write(takeBytes_);
}

void TerminalScreen::close() {
    if (!open_) return;
    if (ownsLine_) {
        if (!suspended_) handBack();
        signals::setTerminalNormal(true);
        signals::uninstall();
    }
    if (cur_term) del_curterm(cur_term);
    open_ = ownsLine_ = suspended_ = false;
}

}  // namespace pc::terminal
