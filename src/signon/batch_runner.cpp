#include "signon/batch_runner.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

#include "pc/machine/posix_io.h"
#include "signon/child_programs.h"
#include "signon/cp437_to_utf8.h"
#include "signon/dos_session.h"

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
    pc::readRetried(STDIN_FILENO, bytes, sizeof bytes);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        sigaction(SIGTERM, &previousTerm, nullptr);
        sigaction(SIGHUP, &previousHup, nullptr);
    }
}

namespace {

enum class Device { None, Null, Console, Other };

// The DOS device a file name names, in any directory and with any
// extension, as DOS has them: "NUL", "nul.txt", "C:\NUL", "CON:".
Device deviceOf(std::string_view name) {
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    size_t cut = name.find_last_of("\\/:");
    if (cut != std::string_view::npos) name.remove_prefix(cut + 1);
    name = name.substr(0, name.find('.'));
    std::string base(name);
    for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (base == "NUL") return Device::Null;
    if (base == "CON") return Device::Console;
    static const char* const others[] = {"PRN",  "AUX",  "LPT1", "LPT2", "LPT3",  "COM1",
                                         "COM2", "COM3", "COM4", "LPT4", "CLOCK$"};
    for (const char* other : others)
        if (base == other) return Device::Other;
    return Device::None;
}

class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_ = -1;
};

// Where a command's output goes, made before the command runs, as DOS does.
struct OutputTarget {
    Device device = Device::Console;  // Console: the terminal (or the pipe)
    int fd = -1;                      // a file
};

// Opens the file of "> NAME" or ">> NAME"; false when it cannot be made.
bool openOutput(const Redirection& r, OutputTarget& target, std::unique_ptr<Descriptor>& file) {
    target.device = deviceOf(r.output);
    if (target.device == Device::Null || target.device == Device::Console) return true;
    if (target.device == Device::Other) return false;
    std::filesystem::path host;
    if (!hostFileOf(r.output, host)) return false;
    int flags = O_WRONLY | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    flags |= r.append ? O_APPEND : O_TRUNC;
    int fd = ::open(host.c_str(), flags, 0666);
    if (fd < 0) return false;
    file = std::make_unique<Descriptor>(fd);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    target.fd = fd;
    return true;
}

// Whether the file of "< NAME" is there to be read.
bool inputReadable(const std::string& name) {
    Device device = deviceOf(name);
    if (device == Device::Null || device == Device::Console) return true;
    if (device == Device::Other) return false;
    std::filesystem::path host;
    if (!hostFileOf(name, host)) return false;
    Descriptor file(::open(host.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    return file.get() >= 0;
}

void reportShellFailure(std::ostream& out, const ChildResult& result) {
    if (!result.started) out << "torva-signon: cannot run /bin/sh: " << result.failure << '\n';
}

// "command | ...": the shell line after the bar, with `input` as its
// standard input (a file in memory, so any amount fits without waiting).
void runPipe(std::ostream& out, const std::string& command, std::string_view input) {
    Descriptor memory(memfd_create("torva-signon-pipe", MFD_CLOEXEC));
    if (memory.get() < 0 || !pc::writeWhole(memory.get(), input) ||
        ::lseek(memory.get(), 0, SEEK_SET) < 0) {
        out << "torva-signon: cannot pass the output on: " << std::strerror(errno) << '\n';
        return;
    }
    ChildOptions options;
    options.input = memory.get();
    reportShellFailure(out, runShellCommand(cp437ToUtf8(command), options));
}

// One of the runner's own commands; its output goes to `out`. False when
// the batch ends here (a sign-on line).
bool runInternal(const BatchLine& line, bool& echo, std::ostream& out,
                 const BatchContext& context) {
    switch (line.action) {
        case BatchAction::Nothing:
        case BatchAction::Remark:
        case BatchAction::Shell:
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
            std::string directory = currentDirectory(line.argument.empty() ? 0 : line.argument[0]);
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
            // With "< FILE" the key comes from the file, not the terminal.
            if (line.redirection.input.empty() ||
                deviceOf(line.redirection.input) == Device::Console) {
                if (context.waitForKey) {
                    context.waitForKey();
                } else {
                    waitForTerminalKey();
                }
            }
            out << '\n';
            break;
        case BatchAction::SignOn:
            return false;
    }
    return true;
}

}  // namespace

BatchEnd runBatch(const std::vector<BatchLine>& lines, const BatchContext& context) {
    std::ostream& terminal = context.out ? *context.out : std::cout;
    bool echo = true;
    for (const BatchLine& line : lines) {
        if (line.action == BatchAction::Nothing) continue;
        if (echo && line.echoed) terminal << promptText() << cp437ToUtf8(line.text) << '\n';
        if (line.action == BatchAction::SignOn) {
            terminal << std::flush;
            return BatchEnd::SignOn;
        }
        if (line.action == BatchAction::Shell) {
            terminal << std::flush;
            reportShellFailure(terminal, runShellCommand(cp437ToUtf8(line.argument)));
            continue;
        }
        const Redirection& r = line.redirection;
        if (r.missingName) {
            terminal << "Syntax error\n";
            continue;
        }
        OutputTarget target;
        std::unique_ptr<Descriptor> file;
        if (!r.output.empty() && !openOutput(r, target, file)) {
            terminal << "File creation error\n";
            continue;
        }
        if (!r.input.empty() && !inputReadable(r.input)) {
            terminal << "File not found\n";
            continue;
        }
        const bool captured = target.device != Device::Console || !r.pipeTo.empty();
        std::ostringstream capture;
        runInternal(line, echo, captured ? capture : terminal, context);
        if (target.fd >= 0 && !pc::writeWhole(target.fd, capture.str()))
            terminal << "File write error\n";
        if (!r.pipeTo.empty()) {
            terminal << std::flush;
            // Output sent to a file or NUL leaves nothing for the pipe.
            runPipe(terminal, r.pipeTo,
                    target.device == Device::Console ? capture.str() : std::string());
        }
    }
    terminal << std::flush;
    return BatchEnd::End;
}

}  // namespace signon
