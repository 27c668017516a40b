#pragma once
// Where the built-in command processor's messages go: the console, the NUL
// device, or a file named by a ">" redirection.

#include <string>
#include <string_view>

#include "pc/kernel/host_io.h"

namespace pc::kernel {

struct CommandOutput {
    enum class Sink { Console, Nul, File };
    Sink sink = Sink::Console;
    HostFd file;

    // One message line; CR LF is added.
    void line(std::string_view text);
};

// Opens the output for `name` ("" the console; "NUL", "NUL:" and "CON" the
// devices; anything else a file, cut to 0 or, with `append`, added to).
// Returns 0 or a DOS error code.
int openCommandOutput(const std::string& name, bool append, CommandOutput& out);

}  // namespace pc::kernel
