#pragma once
// The program's side of the replacement report (pc/machine/replacement_protocol.h):
// under torva-signon, the runner is told when the phone program takes the
// menu's place, so that it starts the menu again once that one has ended,
// and is handed the notes it shows when the menu has ended.

#include <string>
#include <vector>

namespace dos {

// At the start of the process: takes the report pipe the parent named, if
// any (close-on-exec, the variable removed from the environment).
void takeReplacementReport();

// Just before the replacement, and after one that failed.
void reportReplacement();
void reportReplacementFailed();

// A line for the user once the menu has ended: the runner shows it; without
// a runner it waits in unreportedNotes() for the program to show at its end.
void reportNote(const std::string& line);
std::vector<std::string> unreportedNotes();

}  // namespace dos
