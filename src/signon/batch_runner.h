#pragma once
// Runs the lines of NEXT.BAT one by one, as the sign-on batch's "NEXT"
// would on DOS: ECHO, CD, X:, CLS, REM and PAUSE here, with DOS's
// redirections (> NAME, >> NAME, < NAME through the PC's drives, NUL and
// CON as the devices, | command through the shell with their output), every
// other line in the host shell as written. The exit codes of shell lines do
// not stop the batch. Output written to a file is what the terminal would
// show (UTF-8, lines ended by LF).

#include <functional>
#include <iosfwd>
#include <vector>

#include "signon/batch_line.h"

namespace signon {

enum class BatchEnd {
    SignOn,  // a line started the sign-on batch: the menu comes back
    End,     // the last line ran: the user is left at the prompt
};

struct BatchContext {
    std::ostream* out = nullptr;       // echoed lines and messages; nullptr: std::cout
    std::function<void()> waitForKey;  // PAUSE; empty: one key from the terminal
};

// Needs a DOS session (dos_session.h).
BatchEnd runBatch(const std::vector<BatchLine>& lines, const BatchContext& context);

// One key from the terminal without echo; end of input counts as a key.
void waitForTerminalKey();

}  // namespace signon
