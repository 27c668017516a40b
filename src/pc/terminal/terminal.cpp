/*
 * Decides whether the terminal can be used, then runs a program on it between setup and teardown.
 * checkTerminal loads the terminfo entry only to question it and hands back a problem or a colour
 * choice; runOnTerminal acts on that, starts the trace, sets the locale and then builds the host.
 * Teardown goes the other way: the host ends first, then the trace, and only then is a failure
 * printed.
 */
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

#include "pc/machine/printable_text.h"
#include "pc/machine/trace.h"
#include "pc/terminal/terminal_host.h"

namespace pc::terminal {

namespace {

// What keeps the program off this terminal, if anything; else whether it has colours.
struct TerminalCheck {
    std::string problem;
    bool colour = false;
};

bool hasString(const char* name) {
    // tigetstr fails in two ways: null for a capability the entry lacks, -1 for a name that is no
    // string capability.
    const char* s = tigetstr(name);
    return s != nullptr && s != reinterpret_cast<const char*>(-1);
}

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
    // Given an error pointer, setupterm returns on failure; with null it would print its own
    // message and exit the process.
    if (setupterm(term, STDOUT_FILENO, &error) != OK) {
        check.problem = std::string("terminal type \"") + term + "\" is not known here";
        return check;
    }
    bool positions = hasString("cup");
    bool colours = hasString("setaf") && hasString("setab") && tigetnum("colors") >= 8;
    // Frees the entry setupterm loaded, so each capability must be asked for before this; only the
    // two flags outlive it.
    del_curterm(cur_term);
    if (!positions) {
        check.problem = std::string("terminal type \"") + term + "\" cannot place the cursor";
        return check;
    }
    const char* noColor = std::getenv("NO_COLOR");
    // An empty NO_COLOR counts as not set.
    check.colour = colours && (noColor == nullptr || *noColor == '\0');
    return check;
}

// The user's locale decides the character set the glyphs go out in. One
// this system does not know leaves its character set at C's, plain ASCII,
// which every terminal shows.
void chooseLocale() {
    // One unknown category, say LC_TIME, makes the LC_ALL call fail and change nothing; LC_CTYPE
    // alone can still succeed and give the glyphs their character set.
    if (std::setlocale(LC_ALL, "") == nullptr) std::setlocale(LC_CTYPE, "");
}

void report(const char* programName, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", programName, printableText(message).c_str());
}

// TORVA_TRACE=FILE: the trace of this run goes there. False when it cannot.
bool startTrace(const char* programName) {
    const char* path = std::getenv("TORVA_TRACE");
    if (path == nullptr || *path == '\0') return true;
    std::string failure = trace::start(path);
    if (failure.empty()) return true;
    report(programName, std::string("TORVA_TRACE: ") + path + ": cannot open: " + failure);
    return false;
}

}  // namespace

int runOnTerminal(const char* programName, const HostProgram& program) {
    TerminalCheck check = checkTerminal();
    if (!check.problem.empty()) {
        report(programName, check.problem);
        return 1;
    }
    if (!startTrace(programName)) return 1;
    chooseLocale();

    std::optional<TerminalHost> host;
    try {
        host.emplace(programName, check.colour);
    } catch (const std::exception& e) {
        host.reset();
        trace::stop();
        report(programName, e.what());
        return 1;
    }

    int status = 1;
    std::optional<std::string> failure;
    try {
        status = program(*host, !check.colour);
    } catch (const std::exception& e) {
        // Copied, because the exception is gone once the handler ends and the report waits until
        // after teardown.
        failure = e.what();
        status = 1;
    } catch (...) {
        failure = "stopped by an unexpected failure";
        status = 1;
    }
    host->finish();
    host.reset();
    trace::stop();
    if (failure) report(programName, *failure);
    return status;
}

}  // namespace pc::terminal
