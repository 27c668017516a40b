#pragma once
// Signals while the program owns the terminal. SIGTERM, SIGHUP, SIGINT and
// SIGQUIT put the terminal back in its normal mode and then end the process
// as the signal would have; SIGWINCH tells the key wait that the window
// changed size. While a child program has the terminal, SIGINT and SIGQUIT
// are the child's business and leave this process alone. A process that
// ends by exit() while the terminal is raw gets it restored all the same.

#include <termios.h>

#include <string>

namespace pc::terminal::signals {

// Installs the handlers. `restoreBytes` is what puts the terminal's output
// side back (normal attributes, the normal cursor ...), `normalModes` the
// line settings to go back to. Both are kept for the handlers.
void install(const std::string& restoreBytes, const termios& normalModes);
// Takes the handlers away again; the defaults apply.
void uninstall();

// The terminal is in its normal mode (a child program runs, or the run is
// over): an ending signal has nothing to restore.
void setTerminalNormal(bool normal);

// A descriptor that becomes readable when the window size changed; and
// whether it did since the last call (which reads the descriptor empty).
int wakeDescriptor();
bool takeResized();

// The terminal went away (end of input): restore what can be restored and
// end as SIGHUP does.
[[noreturn]] void hangUp();

}  // namespace pc::terminal::signals
