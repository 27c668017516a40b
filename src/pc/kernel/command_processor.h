#pragma once
// The built-in command processor that stands for "\COMMAND.COM" on the
// current drive. It knows "/c copy SOURCE [TARGET]" and honours ">"
// redirection (">nul" drops the output); it never hands anything to a host
// shell.

#include <string>
#include <string_view>

namespace pc::kernel {

// Whether a program path names the command processor: COMMAND.COM in the
// root directory of the current drive ("\command.com", any case).
bool isCommandProcessorPath(std::string_view dosPath);

// Runs the command processor with the text of its command tail; returns its
// return code (0 done, 1 failed).
int runCommandProcessor(std::string_view tailText);

}  // namespace pc::kernel
