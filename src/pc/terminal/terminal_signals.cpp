#include "pc/terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace pc::terminal::signals {

namespace {

// Everything a handler touches is fixed in size and set up before the
// handlers are installed: a handler may only write and tcsetattr.
char restoreBuffer[512];
size_t restoreLength = 0;
termios savedModes{};
volatile sig_atomic_t terminalNormal = 1;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t installed = 0;
int wakePipe[2] = {-1, -1};

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

void restoreTerminal() {
    if (terminalNormal) return;
    terminalNormal = 1;
    size_t done = 0;
    while (done < restoreLength) {
        ssize_t n = write(STDOUT_FILENO, restoreBuffer + done, restoreLength - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
}

void endWith(int signal) {
    std::signal(signal, SIG_DFL);
    raise(signal);
}

void onSignal(int signal) {
    int savedErrno = errno;
    if (signal == SIGWINCH) {
        resized = 1;
        if (wakePipe[1] >= 0) {
            char byte = 1;
            [[maybe_unused]] ssize_t n = write(wakePipe[1], &byte, 1);
        }
        errno = savedErrno;
        return;
    }
    if (terminalNormal && (signal == SIGINT || signal == SIGQUIT)) {
        errno = savedErrno;
        return;
    }
    restoreTerminal();
    endWith(signal);
    errno = savedErrno;
}

// A program that leaves by exit() skips the normal hand-back: still put
// the terminal back.
void restoreAtExit() {
    restoreTerminal();
}

void setHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = signal == SIGWINCH ? SA_RESTART : 0;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void install(const std::string& restoreBytes, const termios& normalModes) {
    restoreLength = std::min(restoreBytes.size(), sizeof restoreBuffer);
    std::memcpy(restoreBuffer, restoreBytes.data(), restoreLength);
    savedModes = normalModes;
    if (wakePipe[0] < 0 && pipe(wakePipe) == 0) {
        for (int fd : wakePipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    static bool exitHookSet = false;
    if (!exitHookSet) exitHookSet = std::atexit(restoreAtExit) == 0;
    terminalNormal = 0;
    for (int s : endingSignals) setHandler(s, onSignal);
    setHandler(SIGWINCH, onSignal);
    installed = 1;
}

void uninstall() {
    if (!installed) return;
    for (int s : endingSignals) setHandler(s, SIG_DFL);
    setHandler(SIGWINCH, SIG_DFL);
    terminalNormal = 1;
    installed = 0;
}

void setTerminalNormal(bool normal) {
    terminalNormal = normal ? 1 : 0;
}

int wakeDescriptor() {
    return wakePipe[0];
}

bool takeResized() {
    char drain[64];
    while (wakePipe[0] >= 0 && read(wakePipe[0], drain, sizeof drain) > 0) {
    }
    bool was = resized != 0;
    resized = 0;
    return was;
}

void hangUp() {
    restoreTerminal();
    endWith(SIGHUP);
    _exit(128 + SIGHUP);
}

}  // namespace pc::terminal::signals
