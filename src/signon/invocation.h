#pragma once
// How torva-signon was called: the sign-on batch from a shell
// ("torva-signon [DIR]"), as a login shell (argv[0] beginning with "-", or
// -l), or by sshd, scp or su with "-c COMMAND"; and the two things it
// takes from its surroundings: the menu's directory and the shell it
// leaves a login user at.

#include <filesystem>
#include <string>
#include <vector>

namespace signon {

struct Invocation {
    enum class Kind {
        Menu,     // the menu and its batches
        Command,  // -c COMMAND [ARG...]: the command through /bin/sh, its status ours
        Help,     // -h, --help
        Version,  // --version
        Wrong,    // not understood: `problem` says why
    };
    Kind kind = Kind::Menu;
    bool login = false;                   // argv[0] begins with "-", or -l / --login
    std::filesystem::path menuDirectory;  // DIR as given; empty: the default
    std::vector<std::string> command;     // for Command: COMMAND and its arguments
    std::string problem;
};

// `args` is argv, argv[0] included.
Invocation parseInvocation(const std::vector<std::string>& args);

constexpr const char* usageText =
    "usage: torva-signon [-l] [DIR]\n"
    "       torva-signon -c COMMAND [ARG...]\n"
    "       torva-signon --help | --version\n"
    "Runs the torva menu in DIR (default $XDG_CONFIG_HOME/torva or ~/.config/torva,\n"
    "created when missing), then the NEXT.BAT it writes. As a login shell (-l, or\n"
    "argv[0] beginning with \"-\") a batch that ends leaves you in $TORVA_SHELL\n"
    "(default /bin/sh); -c runs COMMAND with /bin/sh.\n";

// The directory the menu lives in: DIR made absolute, or the default; it is
// created (with its parents) when missing. False, with the reason in
// `problem`, when there is none or it cannot be made.
bool prepareMenuDirectory(const Invocation& invocation, std::filesystem::path& directory,
                          std::string& problem);

// The shell a login user is left at when a batch ends without the menu:
// TORVA_SHELL (`named`, an absolute path to a program) or /bin/sh. Never
// torva-signon itself (`self`), which would only start the menu again; a
// name that does not do is said in `warning` and /bin/sh taken instead.
std::filesystem::path promptShellFor(const char* named, const std::filesystem::path& self,
                                     std::string& warning);

}  // namespace signon
