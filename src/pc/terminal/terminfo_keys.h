#pragma once
// The key strings a terminal's description lists, as BIOS keys.

#include <functional>
#include <vector>

#include "pc/terminal/key_decoder.h"

namespace pc::terminal {

// `lookup` gives a string capability by its terminfo name, or null when the
// description has none. Descriptions with exactly 20 function keys (the
// Linux console) count kf11-kf20 as Shift-F1 ... Shift-F10; the others have
// twelve keys per row: kf13.. Shift-F, kf25.. Ctrl-F, kf49.. Alt-F.
std::vector<TerminalKey> keysFromDescription(const std::function<const char*(const char*)>& lookup);

// The same for the terminal set up with setupterm or newterm.
std::vector<TerminalKey> currentTerminalKeys();

}  // namespace pc::terminal
