// torva-signon [-l] [DIR] | -c COMMAND [ARG...] | --help | --version: the
// sign-on batch for torva, and a login shell that runs the menu. DIR is the menu's directory
// (MENU.CNF, NEXT.BAT); by default $XDG_CONFIG_HOME/torva or
// ~/.config/torva, created when missing. torva is the program beside this one.

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "signon/complaint.h"
#include "signon/invocation.h"
#include "signon/sign_on.h"

namespace {

// sshd, scp, sftp and su hand a login shell "-c COMMAND": the command runs
// as /bin/sh would run it, and its status is ours.
int runCommand(const std::vector<std::string>& command) {
    std::vector<std::string> args = {"sh", "-c"};
    args.insert(args.end(), command.begin(), command.end());
    std::vector<char*> pointers;
    for (std::string& a : args) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    execv("/bin/sh", pointers.data());
    signon::complain(std::string("cannot run /bin/sh: ") + std::strerror(errno));
    return 127;
}

}  // namespace

int main(int argc, char** argv) {
    const signon::Invocation invocation =
        signon::parseInvocation(std::vector<std::string>(argv, argv + argc));
    switch (invocation.kind) {
        case signon::Invocation::Kind::Help:
            std::cout << signon::usageText << std::flush;
            return std::cout ? 0 : 1;
        case signon::Invocation::Kind::Version:
            std::cout << "torva-signon " << TORVA_VERSION << std::endl;
            return std::cout ? 0 : 1;
        case signon::Invocation::Kind::Wrong:
            signon::complain(invocation.problem + "; try --help");
            return 2;
        case signon::Invocation::Kind::Command:
            return runCommand(invocation.command);
        case signon::Invocation::Kind::Menu:
            break;
    }

    signon::SignOnOptions options;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        signon::complain("cannot find its own program: " + error.message());
        return 1;
    }
    options.torvaProgram = self.parent_path() / "torva";
    options.loginShell = invocation.login;
    if (invocation.login)
        options.promptShell =
            signon::promptShellFor(std::getenv("TORVA_SHELL"), self, options.promptShellWarning);
    std::string problem;
    if (!signon::prepareMenuDirectory(invocation, options.menuDirectory, problem)) {
        signon::complain(problem);
        if (!invocation.login) return 1;
        // A login user is not shut out by a directory that cannot be made.
        if (!options.promptShellWarning.empty()) signon::complain(options.promptShellWarning);
        return signon::execPromptShell(options.promptShell);
    }
    return signon::runSignOn(options);
}
