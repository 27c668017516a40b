#pragma once
// torva-signon: the sign-on batch. Changes to the menu's directory, runs
// torva, then runs the NEXT.BAT it wrote; a line of that batch that starts
// the sign-on batch again brings the menu back, and so does the end of the
// phone program that took the menu's place.

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "signon/batch_runner.h"

namespace signon {

struct SignOnOptions {
    std::filesystem::path menuDirectory;
    std::filesystem::path torvaProgram;
    std::map<char, std::filesystem::path> drives;  // empty: from the environment
    BatchContext batch;
    // As a login shell the runner does not end where a sign-on batch from a
    // shell would: it leaves the user at the prompt of `promptShell`, as DOS
    // left its user at COMMAND.COM's.
    bool loginShell = false;
    std::filesystem::path promptShell = "/bin/sh";
    // Why `promptShell` is not the one TORVA_SHELL named, if it is not: said
    // just before the prompt shell starts, where it can be read.
    std::string promptShellWarning;
    // Starts `promptShell` in the runner's place; returns only when it could
    // not, with the status to end with. Empty: execv, as a login shell.
    std::function<int(const std::filesystem::path& shell)> startPromptShell;
};

// 0 when a batch ends without starting the menu again; 1 when torva stopped
// with a fatal error (its own message is on stderr) or could not be run.
// As a login shell, either way, the prompt shell takes over.
int runSignOn(const SignOnOptions& options);

// The prompt shell in this process's place, as a login shell ("-sh"), with
// SHELL naming it. Returns 1 after saying why it could not be started.
int execPromptShell(const std::filesystem::path& shell);

}  // namespace signon
