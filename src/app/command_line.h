#pragma once
// torva's command line. The menu takes no arguments: "--help" and
// "--version" are answered without the terminal and without a file, and
// anything else is refused with a one-line usage.

#include <string>
#include <vector>

namespace app {

struct CommandLine {
    enum class Kind {
        Menu,     // no arguments: the menu
        Help,     // --help
        Version,  // --version
        Wrong,    // anything else: `argument` is the first not understood
    };
    Kind kind = Kind::Menu;
    std::string argument;
};

// `args` is argv, argv[0] included.
CommandLine parseCommandLine(const std::vector<std::string>& args);

constexpr const char* usageLine = "usage: torva [--help | --version]";

constexpr const char* helpText =
    "usage: torva [--help | --version]\n"
    "Shows the menu of the MENU.CNF in the current directory (made with the\n"
    "defaults when there is none) on a terminal of 80 x 25. A function key writes\n"
    "its command lines into NEXT.BAT and ends the menu, for the sign-on batch,\n"
    "torva-signon, to run them. See torva(1).\n"
    "  --help     this text\n"
    "  --version  the version\n";

}  // namespace app
