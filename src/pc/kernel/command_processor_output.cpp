// The built-in command processor's output.

#include "pc/kernel/command_processor_output.h"

#include <fcntl.h>

#include <algorithm>
#include <cctype>

#include "pc/kernel/host_errors.h"
#include "pc/kernel/paths.h"
#include "pc/kernel/process.h"

namespace pc::kernel {

namespace {

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool namesDevice(const std::string& name, const char* device) {
    std::string n = upper(name);
    if (!n.empty() && n.back() == ':') n.pop_back();
    // A device is reachable under its name in any directory.
    if (size_t slash = n.find_last_of("\\:"); slash != std::string::npos) n = n.substr(slash + 1);
    return n == device;
}

}  // namespace

void CommandOutput::line(std::string_view text) {
    std::string bytes(text);
    bytes += "\r\n";
    switch (sink) {
        case Sink::Console:
            writeConsole(bytes);
            break;
        case Sink::Nul:
            break;
        case Sink::File:
            // A message that cannot be written is lost, as on a full disk.
            hostWrite(file.get(), bytes.data(), bytes.size());
            break;
    }
}

int openCommandOutput(const std::string& name, bool append, CommandOutput& out) {
    if (name.empty() || namesDevice(name, "CON")) {
        out.sink = CommandOutput::Sink::Console;
        return 0;
    }
    if (namesDevice(name, "NUL")) {
        out.sink = CommandOutput::Sink::Nul;
        return 0;
    }
    ResolvedPath target;
    if (int error = resolvePath(name, target, LastPart::MayBeMissing)) return error;
    if (target.found && target.isDirectory) return 5;
    HostFd fd;
    int flags = O_WRONLY | O_CREAT | O_NONBLOCK | (append ? O_APPEND : O_TRUNC);
    if (int error = hostOpen(target.hostPath(), flags, fd)) {
        HostContext context;
        context.drive = target.drive;
        context.writing = true;
        return hostFailure(error, context);
    }
    out.sink = CommandOutput::Sink::File;
    out.file = std::move(fd);
    return 0;
}

}  // namespace pc::kernel
