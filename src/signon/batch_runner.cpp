#include "signon/batch_runner.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

#include "signon/cp437.h"
#include "signon/dos_session.h"
#include "signon/process.h"

namespace signon {

void waitForTerminalKey() {
    termios saved{};
    bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios raw = saved;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    char byte;
    ssize_t ignored = read(STDIN_FILENO, &byte, 1);
    (void)ignored;
    if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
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
