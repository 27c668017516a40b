/*
 * Translates between the runner's options and the machine's child runner: runAndWait copies the
 * options into a request, has runChild carry it out and turns the end into a ChildResult. Shell
 * commands take the same path, with /bin/sh as the program.
 */
#include "signon/child_programs.h"

#include <cstring>

#include "pc/host/child_process.h"

namespace signon {

ChildResult runAndWait(const std::filesystem::path& program, const std::vector<std::string>& argv,
                       const ChildOptions& options) {
    pc::host::ChildRequest request;
    request.program = program;
    request.argv = argv;
    request.environment = options.environment;
    request.input = options.input;
    request.inherited = options.inherited;
    request.stopIgnored = options.stopIgnored;
    // Whatever the child does to the terminal, the next one finds it as it was.
    request.keepTerminal = true;
    const pc::host::ChildEnd end = pc::host::runChild(request);
    ChildResult result;
    if (!end.ran()) {
        // A fork error is taken first; when it is 0 the exec error gives the reason.
        result.failure = std::strerror(end.forkError != 0 ? end.forkError : end.execError);
        return result;
    }
    result.started = true;
    result.exitCode = end.exitCode;
    result.signal = end.signal;
    return result;
}

ChildResult runShellCommand(const std::string& command, const ChildOptions& options) {
    return runAndWait("/bin/sh", {"sh", "-c", command}, options);
}

}  // namespace signon
