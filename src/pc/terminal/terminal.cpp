#include "pc/terminal/terminal.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "pc/machine/program_end.h"
#include "pc/pc.h"
#include "pc/terminal/terminal_host.h"

namespace pc::terminal {

namespace {

// What keeps the program off this terminal, if anything; else whether it has colours.
struct TerminalCheck {
    std::string problem;
    bool colour = false;
};

TerminalCheck checkTerminal() {
    TerminalCheck check;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        check.problem = "standard input and output must be a terminal";
        return check;
    }
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        check.problem = "TERM is not set";
        return check;
    }
    int error = 0;
    if (setupterm(term, STDOUT_FILENO, &error) != OK) {
        check.problem = std::string("terminal type \"") + term + "\" is not known here";
        return check;
    }
    const char* cup = tigetstr("cup");
    const char* setaf = tigetstr("setaf");
    bool positions = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
    bool colours = setaf != nullptr && setaf != reinterpret_cast<const char*>(-1) &&
                   tigetnum("colors") >= 8 && tigetnum("pairs") >= 64;
    del_curterm(cur_term);
    if (!positions) {
        check.problem = std::string("terminal type \"") + term + "\" cannot place the cursor";
        return check;
    }
    const char* noColor = std::getenv("NO_COLOR");
    check.colour = colours && (noColor == nullptr || *noColor == '\0');
    return check;
}

// The locale's character set for ncurses: the user's, or UTF-8 when the
// user's is plain ASCII (an unset LANG on a UTF-8 terminal, the usual case).
void chooseLocale() {
    std::setlocale(LC_ALL, "");
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    if (ctype == nullptr || std::string(ctype) == "C" || std::string(ctype) == "POSIX")
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

int runOnTerminal(const char* programName, const std::function<int()>& program) {
    TerminalCheck check = checkTerminal();
    if (!check.problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", programName, check.problem.c_str());
        return 1;
    }
    chooseLocale();

    std::optional<TerminalHost> host;
    try {
        host.emplace(programName, check.colour);
    } catch (const std::exception& e) {
        host.reset();
        std::fprintf(stderr, "%s: %s\n", programName, e.what());
        return 1;
    }

    int status = 1;
    std::optional<std::string> failure;
    try {
        BootOptions options;
        options.monochrome = !check.colour;
        boot(*host, options);
        status = program();
    } catch (const ProgramTerminated& end) {
        status = end.returnCode;
    } catch (const std::exception& e) {
        failure = e.what();
        status = 1;
    } catch (...) {
        failure = "stopped by an unexpected failure";
        status = 1;
    }
    host->finish();
    shutdown();
    host.reset();
    if (failure) std::fprintf(stderr, "%s: %s\n", programName, failure->c_str());
    return status;
}

}  // namespace pc::terminal
