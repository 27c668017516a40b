#pragma once
// A mouse button held when the terminal is handed back (at the end, a
// stop, a signal, a child program). Its press has been read, and the
// release is still to come from a terminal that reported it before the
// mouse was switched off: that release must not reach whoever reads the
// terminal next. A terminal cannot be peeked and bytes cannot be pushed
// back into it, so the hand-back reads only to finish that press: byte by
// byte, at most `releaseWait`, stopping at the end of the release or at
// the first byte that can be no part of a mouse report. Everything else,
// keys typed ahead among them, stays for the next program.
//
// Async-signal-safe: the signal handlers hand the terminal back too.

#include <chrono>

namespace pc::terminal {

inline constexpr std::chrono::milliseconds releaseWait{100};

// Whether a press has been read whose release has not (set after each read).
void setButtonHeld(bool held);

// Once the mouse is no longer reported and while the line is still raw:
// reads the held button's release from standard input, if one is held.
void finishHeldPress();

}  // namespace pc::terminal
