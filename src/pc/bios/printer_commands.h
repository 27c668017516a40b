#pragma once
// The host commands behind LPT1: a command that reads the printed bytes on
// its standard input (started without a shell, from an argument list), and
// the question which printer the host's print system takes by default. The
// commands never see the terminal: their own output goes to /dev/null, as
// the screen belongs to the program.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pc::bios {

struct PipedCommand {
    pid_t pid = -1;  // also its process group
    int input = -1;  // the write end of the command's standard input, non-blocking
};

// Called again and again while a call below waits (the printer's timer ticks).
using WhileWaiting = std::function<void()>;

// Starts `argv` (argv[0] looked up in PATH) in a process group of its own
// with a pipe on its standard input. False when it cannot be started.
bool startPipedCommand(const std::vector<std::string>& argv, PipedCommand& command);

// Closes the command's input and waits, at most `patience`, for it to end;
// true when it ended by itself with status 0. A command that has not ended
// by then, or that `stopNow` asks to end at once, is ended: SIGTERM to its
// process group, SIGKILL `grace` later, and waited for.
bool finishPipedCommand(PipedCommand& command, std::chrono::milliseconds patience,
                        std::chrono::milliseconds grace, bool stopNow,
                        const WhileWaiting& whileWaiting);

// Writes every byte to `fd`; false on any failure, and when the reader took
// no byte for `patience`. A reader that has gone (EPIPE) is a failure like
// any other: the write never raises SIGPIPE, whatever the process does with
// that signal.
bool writeAll(int fd, std::string_view bytes, std::chrono::milliseconds patience,
              const WhileWaiting& whileWaiting);

// The destination `lpstat -d` names ("system default destination: NAME"),
// or "" when it names none, cannot be run, or does not answer in time.
std::string defaultPrinterName();

}  // namespace pc::bios
