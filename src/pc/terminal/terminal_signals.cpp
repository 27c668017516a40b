#include "pc/terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include "pc/machine/posix_io.h"

#include "pc/terminal/held_press.h"

namespace pc::terminal::signals {

namespace {

// Everything a handler touches is fixed in size and set up before the
// handlers are installed.
char restoreBuffer[512];
size_t restoreLength = 0;
char retakeBuffer[128];
size_t retakeLength = 0;
termios savedModes{};
termios takenModes{};
volatile sig_atomic_t terminalNormal = 1;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t repaint = 0;
volatile sig_atomic_t installed = 0;
int wakePipe[2] = {-1, -1};

// Signals that end the process: asked to, or a crash.
constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT,
                                 SIGBUS,  SIGFPE, SIGILL, SIGUSR1, SIGUSR2, SIGALRM};
constexpr int otherSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr size_t handledCount = std::size(endingSignals) + std::size(otherSignals);

// What applied to each handled signal before ours, to go back to; and
// whether ours is in place (a signal the process was told to ignore stays
// ignored).
struct Previous {
    int signal = 0;
    struct sigaction action {};
    bool replaced = false;
};
Previous previous[handledCount];

Previous* previousOf(int signal) {
    for (Previous& p : previous)
        if (p.signal == signal) return &p;
    return nullptr;
}

void writeAll(const char* bytes, size_t length) {
    writeWhole(STDOUT_FILENO, std::string_view(bytes, length));
}

void wake() {
    if (wakePipe[1] < 0) return;
    char byte = 1;
    [[maybe_unused]] ssize_t n = write(wakePipe[1], &byte, 1);
}

void restoreTerminal() {
    if (terminalNormal) return;
    terminalNormal = 1;
    writeAll(restoreBuffer, restoreLength);
    // The mouse is off now; the line still raw, so that a release still
    // coming can be read byte by byte.
    finishHeldPress();
    tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
}

void retakeTerminal() {
    tcsetattr(STDIN_FILENO, TCSANOW, &takenModes);
    writeAll(retakeBuffer, retakeLength);
    terminalNormal = 0;
    repaint = 1;
    wake();
}

// As the signal would have ended the process without us.
void endWith(int signal) {
    if (Previous* p = previousOf(signal)) sigaction(signal, &p->action, nullptr);
    raise(signal);
}

// Stops as SIGTSTP does, the terminal normal meanwhile; raw again after.
void stopAndContinue() {
    bool wasRaw = !terminalNormal;
    restoreTerminal();
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &byDefault, &ours);
    sigset_t tstp, before;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, &before);
    // Stops here until continued (a process group without a shell to
    // continue it has the signal discarded, and goes on at once).
    raise(SIGTSTP);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    sigaction(SIGTSTP, &ours, nullptr);
    if (wasRaw) retakeTerminal();
}

void onSignal(int signal) {
    int savedErrno = errno;
    switch (signal) {
        case SIGWINCH:
            resized = 1;
            wake();
            break;
        case SIGTSTP:
            stopAndContinue();
            break;
        case SIGCONT:
            // After a stop of any kind: the shell may have changed the line.
            if (!terminalNormal) tcsetattr(STDIN_FILENO, TCSANOW, &takenModes);
            repaint = 1;
            wake();
            break;
        case SIGINT:
        case SIGQUIT:
            if (terminalNormal) break;  // a child program's business
            restoreTerminal();
            endWith(signal);
            break;
        default:
            restoreTerminal();
            endWith(signal);
            break;
    }
    errno = savedErrno;
}

// A program that leaves by exit() skips the normal hand-back: still put
// the terminal back.
void restoreAtExit() {
    restoreTerminal();
}

void setHandler(Previous& p, int signal) {
    p.signal = signal;
    sigaction(signal, nullptr, &p.action);
    p.replaced = false;
    if (!(p.action.sa_flags & SA_SIGINFO) && p.action.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    bool ending = std::find(std::begin(endingSignals), std::end(endingSignals), signal) !=
                  std::end(endingSignals);
    action.sa_flags = ending ? 0 : SA_RESTART;
    sigaction(signal, &action, nullptr);
    p.replaced = true;
}

size_t keep(char* buffer, size_t size, const std::string& bytes) {
    size_t length = std::min(bytes.size(), size);
    std::memcpy(buffer, bytes.data(), length);
    return length;
}

}  // namespace

void install(const std::string& restoreBytes, const termios& normalModes, const termios& rawModes,
             const std::string& retakeBytes) {
    restoreLength = keep(restoreBuffer, sizeof restoreBuffer, restoreBytes);
    retakeLength = keep(retakeBuffer, sizeof retakeBuffer, retakeBytes);
    savedModes = normalModes;
    takenModes = rawModes;
    if (wakePipe[0] < 0 && pipe(wakePipe) == 0) {
        for (int fd : wakePipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    static bool exitHookSet = false;
    if (!exitHookSet) exitHookSet = std::atexit(restoreAtExit) == 0;
    terminalNormal = 0;
    size_t n = 0;
    for (int s : endingSignals) setHandler(previous[n++], s);
    for (int s : otherSignals) setHandler(previous[n++], s);
    installed = 1;
}

void uninstall() {
    if (!installed) return;
    for (Previous& p : previous)
        if (p.replaced) sigaction(p.signal, &p.action, nullptr);
    terminalNormal = 1;
    installed = 0;
}

void setTerminalNormal(bool normal) {
    terminalNormal = normal ? 1 : 0;
}

[[gnu::hot]] int wakeDescriptor() {
    return wakePipe[0];
}

namespace {

void drainWakePipe() {
    char drain[64];
    while (wakePipe[0] >= 0 && read(wakePipe[0], drain, sizeof drain) > 0) {
    }
}

}  // namespace

bool takeResized() {
    drainWakePipe();
    bool was = resized != 0;
    resized = 0;
    return was;
}

bool takeRepaint() {
    drainWakePipe();
    bool was = repaint != 0;
    repaint = 0;
    return was;
}

void hangUp() {
    restoreTerminal();
    endWith(SIGHUP);
    _exit(128 + SIGHUP);
}

bool stopIgnored() {
    const Previous* p = previousOf(SIGTSTP);
    return installed && p != nullptr && !p->replaced;
}

void stopProcessGroup() {
    // The terminal goes back first, while this process still has it: the
    // rest of the group (torva-signon) stops at once, and its shell then
    // takes the terminal, after which nothing here could restore it.
    const bool wasRaw = !terminalNormal;
    restoreTerminal();
    // The handler stops this process too, with nothing left to hand back,
    // before kill returns; here once it is continued.
    kill(0, SIGTSTP);
    if (wasRaw) retakeTerminal();
}

}  // namespace pc::terminal::signals
