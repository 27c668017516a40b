#pragma once
// Signals while the program owns the terminal.
//
// Ending signals (SIGTERM, SIGHUP, SIGINT, SIGQUIT) and crashes (SIGSEGV,
// SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGUSR1, SIGUSR2, SIGALRM) put the
// terminal back in its normal mode, then end the process as the signal
// would have (its exit status and core dump stay true). While a child
// program has the terminal, SIGINT and SIGQUIT are the child's business and
// leave this process alone. SIGTSTP puts the terminal back before the
// process stops; once continued (SIGCONT) it is raw again and the key wait
// is told to repaint the whole screen. Every hand-back of the terminal
// finishes a mouse press first (held_press.h). SIGWINCH tells the key wait that the
// window changed size. A process that ends by exit() while the terminal is
// raw gets it restored all the same. Everything a handler does is
// async-signal-safe: write and tcsetattr on data set up beforehand.

#include <termios.h>

#include <string>

namespace pc::terminal::signals {

// Installs the handlers. `restoreBytes` put the terminal's output side back
// (normal attributes, the normal cursor ...), `normalModes` and `rawModes`
// are the line settings to go back to and to take again, `retakeBytes` what
// the output side needs once taken again.
void install(const std::string& restoreBytes, const termios& normalModes, const termios& rawModes,
             const std::string& retakeBytes);
// Takes the handlers away again; what was there before applies.
void uninstall();

// The terminal is in its normal mode (a child program runs, or the run is
// over): an ending signal has nothing to restore.
void setTerminalNormal(bool normal);

// A descriptor that becomes readable when a signal left something for the
// key wait to do, and what (the calls read the descriptor empty).
int wakeDescriptor();
bool takeResized();
bool takeRepaint();

// The terminal went away (end of input): restore what can be restored and
// end as SIGHUP does.
[[noreturn]] void hangUp();

// Whether SIGTSTP was ignored when the handlers were installed: the
// program must not stop then (as under a login shell, which has no shell
// to go back to).
bool stopIgnored();
// The stop the suspend character asks for: SIGTSTP to the whole process
// group, this process among them (its handler hands the terminal back
// first). Returns once the process is continued.
void stopProcessGroup();

}  // namespace pc::terminal::signals
