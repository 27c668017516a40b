#include "app/command_line.h"

namespace app {

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    if (args.size() <= 1) return line;
    const std::string& first = args[1];
    if (args.size() == 2 && first == "--help") {
        line.kind = CommandLine::Kind::Help;
    } else if (args.size() == 2 && first == "--version") {
        line.kind = CommandLine::Kind::Version;
    } else {
        line.kind = CommandLine::Kind::Wrong;
        // "--help extra": the extra one is what is not understood.
        line.argument = first == "--help" || first == "--version" ? args[2] : first;
    }
    return line;
}

}  // namespace app
