#pragma once
// The built-in command processor that stands for "\COMMAND.COM" on the
// current drive. It knows "/c copy SOURCE [TARGET]" and honours ">"
// redirection (">nul", in any case, with or without blanks, drops the
// output); it never hands anything to a host shell. A caller starts it with
// 4B00h and asks 4Dh afterwards: AL is the return code, 0 only when the file
// was copied, 1 when it was not (no such source, no such directory, no
// room, a copy onto itself, a read-only or special target, AUX, the printer
// not ready, a name DOS refuses, a bad command line).

#include <string>
#include <string_view>

#include "pc/machine/machine.h"

namespace pc::kernel::command_processor {

// Whether a program path names the command processor: COMMAND.COM in the
// root directory of the current drive ("\command.com", any case).
bool isCommandProcessorPath(std::string_view dosPath);

// Runs the command processor as a child of the program in `m`, with the
// text of its command tail; returns its return code (0 done, 1 failed).
// Disk critical errors inside it are failed by DOS's own handler, never the
// caller's.
int runCommandProcessor(Machine& m, std::string_view tailText);

}  // namespace pc::kernel::command_processor
