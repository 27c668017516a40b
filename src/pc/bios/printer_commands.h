#pragma once
// The host commands behind LPT1: a command that reads the printed bytes on
// its standard input (started without a shell, from an argument list), and
// the question which printer the host's print system takes by default. The
// commands never see the terminal: their own output goes to /dev/null, as
// the screen belongs to the program.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace pc::bios {

struct PipedCommand {
    pid_t pid = -1;
    int input = -1;  // the write end of the command's standard input
};

// Starts `argv` (argv[0] looked up in PATH) with a pipe on its standard
// input. False when it cannot be started.
bool startPipedCommand(const std::vector<std::string>& argv, PipedCommand& command);

// Closes the command's input and waits for it to end; true when it ended
// by itself with status 0.
bool finishPipedCommand(PipedCommand& command);

// Writes every byte to `fd`; false on any failure. A reader that has gone
// (EPIPE) is a failure like any other: the write never raises SIGPIPE,
// whatever the process does with that signal.
bool writeAll(int fd, std::string_view bytes);

// The destination `lpstat -d` names ("system default destination: NAME"),
// or "" when it names none, cannot be run, or does not answer in time.
std::string defaultPrinterName();

}  // namespace pc::bios
