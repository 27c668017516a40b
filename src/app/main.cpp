// torva: the menu, started in its directory (MENU.CNF, NEXT.BAT there).
// No command-line arguments are read.

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "app/run_torva.h"
#include "app/start_directory.h"
#include "dos/replacement_report.h"
#include "pc/machine/printable_text.h"
#include "pc/pc.h"
#include "pc/terminal/terminal.h"

int main() {
    dos::takeReplacementReport();
    std::error_code error;
    std::filesystem::path startedIn = std::filesystem::current_path(error);
    if (error) startedIn = ".";  // gone: the check says so
    // A start DOS cannot make is refused before the terminal is taken.
    const std::string refusal = app::startDirectoryRefusal(startedIn);
    if (!refusal.empty()) {
        std::cerr << "torva: " << pc::printableText(refusal) << '\n';
        return 1;
    }
    const int status =
        pc::terminal::runOnTerminal("torva", pc::booted([&] { return app::runTorva(startedIn); }));
    // Without torva-signon to show them, the notes of the run come last.
    for (const std::string& note : dos::unreportedNotes()) std::cerr << "torva: " << note << '\n';
    return status;
}
