#pragma once
// Child processes of the runner: torva itself and the shell lines of
// NEXT.BAT, through the machine's child runner (pc/host). Each gets the
// terminal as it is and leaves it as it was: its modes are put back after
// each child. The runner ignores Ctrl-C and Ctrl-\ while a child runs, as
// a shell does.

#include <filesystem>
#include <string>
#include <vector>

namespace signon {

struct ChildResult {
    bool started = false;
    int exitCode = 0;     // when it ended by itself
    int signal = 0;       // when a signal ended it
    std::string failure;  // why it could not be started
};

struct ChildOptions {
    std::vector<std::string> environment;  // "NAME=value" added for the child
    int input = -1;                        // the child's standard input; -1: the runner's
    std::vector<int> inherited;            // descriptors the child keeps open
    bool stopIgnored = false;              // SIGTSTP ignored: the child may not stop
};

ChildResult runAndWait(const std::filesystem::path& program, const std::vector<std::string>& argv,
                       const ChildOptions& options = {});

// `command` through /bin/sh -c, in the runner's working directory.
ChildResult runShellCommand(const std::string& command, const ChildOptions& options = {});

}  // namespace signon
