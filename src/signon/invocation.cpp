/*
 * Turns the argument list into one Invocation and settles the two paths that depend on the
 * surroundings. parseInvocation only looks at its arguments; prepareMenuDirectory takes its result
 * and touches the disk to create the directory, while promptShellFor checks the named shell there.
 * Bad input comes back as a kind, a false or a fallback, with the text for the caller to print.
 */
#include "signon/invocation.h"

#include <unistd.h>

#include <system_error>

#include "signon/menu_directory.h"

namespace signon {

Invocation parseInvocation(const std::vector<std::string>& args) {
    Invocation invocation;
    invocation.login = !args.empty() && !args[0].empty() && args[0][0] == '-';
    const auto wrong = [&](const std::string& problem) {
        invocation.kind = Invocation::Kind::Wrong;
        invocation.problem = problem;
        return invocation;
    };
    bool optionsEnded = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is a directory name and no option, and so is whatever follows "--".
        const bool option = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (option && (arg == "-h" || arg == "--help")) {
            invocation.kind = Invocation::Kind::Help;
            return invocation;
        }
        if (option && arg == "--version") {
            invocation.kind = Invocation::Kind::Version;
            return invocation;
        }
        if (option && (arg == "-l" || arg == "--login")) {
            invocation.login = true;
        } else if (option && arg == "-c") {
            if (i + 1 >= args.size()) return wrong("-c needs a command");
            invocation.kind = Invocation::Kind::Command;
            // The rest is taken unread, so in "-c ls --help" the last word belongs to the command
            // and not to the runner.
            invocation.command.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                      args.end());
            return invocation;
        } else if (option && arg == "--") {
            optionsEnded = true;
        } else if (option) {
            return wrong("unknown option " + arg);
        } else if (arg.empty() || !invocation.menuDirectory.empty()) {
            // An empty name must not pass, since an empty menuDirectory stands for the default.
            return wrong("one directory at most, and not an empty one");
        } else {
            invocation.menuDirectory = arg;
        }
    }
    return invocation;
}

bool prepareMenuDirectory(const Invocation& invocation, std::filesystem::path& directory,
                          std::string& problem) {
    std::error_code error;
    if (invocation.menuDirectory.empty()) {
        directory = defaultMenuDirectory();
        if (directory.empty()) {
            problem = "no menu directory: set HOME or XDG_CONFIG_HOME, or name one";
            return false;
        }
    } else {
        // The runner changes to this directory again before each round; a relative name would then
        // be resolved from wherever the last batch ended.
        directory = std::filesystem::absolute(invocation.menuDirectory, error);
        if (error) {
            problem = invocation.menuDirectory.string() + ": " + error.message();
            return false;
        }
    }
    std::filesystem::create_directories(directory, error);
    if (error || !std::filesystem::is_directory(directory)) {
        problem =
            directory.string() + ": " + (error ? error.message() : std::string("not a directory"));
        return false;
    }
    return true;
}

std::filesystem::path promptShellFor(const char* named, const std::filesystem::path& self,
                                     std::string& warning) {
    const std::filesystem::path fallback = "/bin/sh";
    // Unset or empty is no mistake, so /bin/sh is taken without a warning.
    if (named == nullptr || *named == '\0') return fallback;
    const std::filesystem::path shell = named;
    std::error_code error;
    if (!shell.is_absolute()) {
        warning = "TORVA_SHELL must name a program by its absolute path; using /bin/sh";
    } else if (access(shell.c_str(), X_OK) != 0 || std::filesystem::is_directory(shell, error)) {
        // access also grants X_OK on a directory that may be searched, hence the second test.
        warning = "TORVA_SHELL " + shell.string() + " is no program; using /bin/sh";
    } else if (std::filesystem::equivalent(shell, self, error)) {
        // equivalent compares the files and not their names, so a link to the runner is caught
        // too.
        warning = "TORVA_SHELL names torva-signon itself; using /bin/sh";
    } else {
        return shell;
    }
    return fallback;
}

}  // namespace signon
