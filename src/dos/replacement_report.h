#pragma once
// The program's side of the replacement report (pc/machine/replacement_protocol.h):
// under torva-signon, the runner is told when the phone program takes the
// menu's place, so that it starts the menu again once that one has ended.

namespace dos {

// At the start of the process: takes the report pipe the parent named, if
// any (close-on-exec, the variable removed from the environment).
void takeReplacementReport();

// Just before the replacement, and after one that failed.
void reportReplacement();
void reportReplacementFailed();

}  // namespace dos
