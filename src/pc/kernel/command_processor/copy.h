#pragma once
// COPY of the built-in command processor: one file to a file, a directory,
// a drive (its current directory) or a device, as DOS's COPY does it.

#include <string>
#include <vector>

#include "pc/kernel/command_processor/output.h"
#include "pc/machine/machine.h"

namespace pc::kernel::command_processor {

// `arguments` are the words after "copy", run in the machine `m`. Returns 0
// when the file was copied, 1 otherwise; the messages go to `out`.
int copyCommand(Machine& m, const std::vector<std::string>& arguments, CommandOutput& out);

}  // namespace pc::kernel::command_processor
