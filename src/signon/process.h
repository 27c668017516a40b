#pragma once
// Child processes of the runner: torva itself and the shell lines of
// NEXT.BAT. Both get the terminal as it is; the runner ignores Ctrl-C and
// Ctrl-\ while a child runs, as a shell does.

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

ChildResult runAndWait(const std::filesystem::path& program, const std::vector<std::string>& argv);

// `command` through /bin/sh -c, in the runner's working directory.
ChildResult runShellCommand(const std::string& command);

}  // namespace signon
