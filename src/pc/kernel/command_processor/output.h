#pragma once
// Where the built-in command processor's messages go: the console, a DOS
// device (NUL drops them, PRN and LPT1 print them) or a file named by a ">"
// redirection.

#include <string>
#include <string_view>

#include "pc/kernel/host/host_io.h"
#include "pc/kernel/names/device_names.h"
#include "pc/machine/dos_result.h"

namespace pc::kernel::command_processor {

struct CommandOutput {
    CommandOutput() = default;
    CommandOutput(const CommandOutput&) = delete;
    CommandOutput& operator=(const CommandOutput&) = delete;
    // Ends the print job of an output to the printer.
    ~CommandOutput();

    names::Device device = names::Device::Console;  // Device::None: the file
    host::HostFd file;

    // One message line; CR LF is added.
    void line(std::string_view text);
};

// Opens the output for `name` ("" the console; a device name that device;
// anything else a file, cut to 0 or, with `append`, added to). Done, or
// the DOS error.
DosResult openCommandOutput(const std::string& name, bool append, CommandOutput& out);

}  // namespace pc::kernel::command_processor
