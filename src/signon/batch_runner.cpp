#include "signon/batch_runner.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>

#include "signon/cp437.h"
#include "signon/dos_session.h"
#include "signon/process.h"

namespace signon {

namespace {

// The modes PAUSE changed, for a signal that ends the runner while it waits.
termios modesBeforePause{};

void restoreModesAndEnd(int signal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &modesBeforePause);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

}  // namespace

void waitForTerminalKey() {
    termios saved{};
    bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    struct sigaction previousTerm {
    }, previousHup{};
    if (terminal) {
        modesBeforePause = saved;
        struct sigaction restore {};
        restore.sa_handler = restoreModesAndEnd;
        sigemptyset(&restore.sa_mask);
        sigaction(SIGTERM, &restore, &previousTerm);
        sigaction(SIGHUP, &restore, &previousHup);
        // Ctrl-C, Ctrl-\ and Ctrl-Z are keys like any other here: as
        // signals they would leave the terminal without echo.
        termios raw = saved;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    // One key, all of it: the rest of a key's sequence (an arrow key's
    // "[A") must not stay behind for the next program.
    char bytes[64];
    while (read(STDIN_FILENO, bytes, sizeof bytes) < 0 && errno == EINTR) {
    }
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        sigaction(SIGTERM, &previousTerm, nullptr);
        sigaction(SIGHUP, &previousHup, nullptr);
    }
}

BatchEnd runBatch(const std::vector<BatchLine>& lines, const BatchContext& context) {
    std::ostream& out = context.out ? *context.out : std::cout;
    bool echo = true;
    for (const BatchLine& line : lines) {
        if (line.action == BatchAction::Nothing) continue;
        if (echo && line.echoed) out << promptText() << cp437ToUtf8(line.text) << '\n';
        switch (line.action) {
            case BatchAction::Nothing:
            case BatchAction::Remark:
                break;
            case BatchAction::EchoOff:
                echo = false;
                break;
            case BatchAction::EchoOn:
                echo = true;
                break;
            case BatchAction::EchoStatus:
                out << (echo ? "ECHO is on" : "ECHO is off") << '\n';
                break;
            case BatchAction::EchoText:
                out << cp437ToUtf8(line.argument) << '\n';
                break;
            case BatchAction::ShowDirectory: {
                std::string directory =
                    currentDirectory(line.argument.empty() ? 0 : line.argument[0]);
                out << (directory.empty() ? "Invalid drive" : directory) << '\n';
                break;
            }
            case BatchAction::ChangeDirectory:
                if (!changeDirectory(line.argument)) out << "Invalid directory\n";
                break;
            case BatchAction::SelectDrive:
                if (!selectDrive(line.argument[0])) out << "Invalid drive\n";
                break;
            case BatchAction::ClearScreen:
                out << "\x1b[H\x1b[2J" << std::flush;
                break;
            case BatchAction::Pause:
                out << "Press any key to continue . . ." << std::flush;
                if (context.waitForKey) {
                    context.waitForKey();
                } else {
                    waitForTerminalKey();
                }
                out << '\n';
                break;
            case BatchAction::SignOn:
                out << std::flush;
                return BatchEnd::SignOn;
            case BatchAction::Shell:
                out << std::flush;
                if (context.runShell) {
                    context.runShell(cp437ToUtf8(line.argument));
                } else {
                    ChildResult result = runShellCommand(cp437ToUtf8(line.argument));
                    if (!result.started)
                        out << "torva-signon: cannot run /bin/sh: " << result.failure << '\n';
                }
                break;
        }
    }
    out << std::flush;
    return BatchEnd::End;
}

}  // namespace signon
