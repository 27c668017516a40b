#pragma once
// Host programs run as children of ours, waited for to their end: the DOS
// kernel's EXEC of a host program and torva-signon's torva and shell lines.
// fork and execve, no shell in between; a close-on-exec pipe carries the
// errno of a failed execve back, so a program that cannot be started is a
// failure of its own and not a child that ended with 127. While the child
// runs, Ctrl-C and Ctrl-\ at the terminal are the child's: the waiting
// process ignores them, as a shell does, and the child gets the caller's
// own handling of them.

#include <filesystem>
#include <string>
#include <vector>

namespace pc::host {

struct ChildRequest {
    std::filesystem::path program;
    std::vector<std::string> argv;  // argv[0] included; empty: the program's path alone
    // "NAME=value" entries for the child's environment, on top of ours
    // (an entry replaces the variable of the same name).
    std::vector<std::string> environment;
    int input = -1;              // the child's standard input; -1: ours
    std::vector<int> inherited;  // descriptors of ours the child keeps open
    // The terminal on our standard input as it was before the child, put
    // back afterwards whatever the child did to it: its modes, and its
    // foreground process group.
    bool keepTerminal = false;
    // The child starts with SIGTSTP ignored: it may not stop (there is no
    // shell to continue it).
    bool stopIgnored = false;
};

struct ChildEnd {
    int forkError = 0;  // errno: no child could be made (pipe, fork)
    int execError = 0;  // errno: the child could not start the program
    int exitCode = 0;   // when it ended by itself
    int signal = 0;     // the signal that ended it

    bool ran() const { return forkError == 0 && execError == 0; }
};

ChildEnd runChild(const ChildRequest& request);

}  // namespace pc::host
