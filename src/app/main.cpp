// torva: the menu, started in its directory (MENU.CNF, NEXT.BAT there).
// Only --help and --version are read; they touch neither the terminal nor
// a file.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/run_torva.h"
#include "dos/replacement_report.h"
#include "pc/machine/printable_text.h"
#include "pc/pc.h"
#include "pc/terminal/terminal.h"

int main(int argc, char** argv) {
    const app::CommandLine line =
        app::parseCommandLine(std::vector<std::string>(argv, argv + argc));
    switch (line.kind) {
        case app::CommandLine::Kind::Help:
            std::fputs(app::helpText, stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        case app::CommandLine::Kind::Version:
            std::printf("torva %s\n", TORVA_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        case app::CommandLine::Kind::Wrong:
            std::fprintf(stderr, "torva: unknown argument \"%s\"; %s\n",
                         pc::printableText(line.argument).c_str(), app::usageLine);
            return 2;
        case app::CommandLine::Kind::Menu:
            break;
    }
    dos::takeReplacementReport();
    std::error_code error;
    std::filesystem::path startedIn = std::filesystem::current_path(error);
    if (error) startedIn = ".";  // gone: the check says so
    const int status =
        pc::terminal::runOnTerminal("torva", pc::booted([&] { return app::runTorva(startedIn); }));
    // Without torva-signon to show them, the notes of the run come last.
    for (const std::string& note : dos::unreportedNotes())
        std::fprintf(stderr, "torva: %s\n", note.c_str());
    return status;
}
