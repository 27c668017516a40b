// The built-in command processor's output.

#include "pc/kernel/command_processor/output.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "pc/kernel/files/device_files.h"
#include "pc/kernel/host/host_errors.h"
#include "pc/kernel/names/paths.h"
#include "pc/kernel/process/process.h"

namespace pc::kernel::command_processor {

CommandOutput::~CommandOutput() {
    if (device == names::Device::Printer) files::closeDevice(device);
}

void CommandOutput::line(std::string_view text) {
    std::string bytes(text);
    bytes += "\r\n";
    if (device == names::Device::None) {
        // A message that cannot be written is lost, as on a full disk.
        host::hostWrite(file.get(), bytes.data(), bytes.size());
        return;
    }
    // The printer not ready loses the message too: the command goes on.
    files::writeDevice(device, bytes);
}

DosResult openCommandOutput(const std::string& name, bool append, CommandOutput& out) {
    out.device = names::Device::Console;
    if (name.empty()) return done;
    names::Device device;
    if (DosResult error = names::deviceOfPath(name, device)) return error;
    if (device != names::Device::None) {
        if (DosResult error = files::openDevice(device, true)) return error;
        out.device = device;
        return done;
    }
    names::ResolvedPath target;
    if (DosResult error = names::resolvePath(name, target, names::LastPart::MayBeMissing))
        return error;
    if (target.found) {
        // A directory, a host device or FIFO, or a read-only file takes no output.
        struct stat info {};
        if (target.isDirectory || host::hostStat(target.hostPath(), info) != 0 ||
            !S_ISREG(info.st_mode) || !host::userMayWrite(info))
            return DosError::accessDenied;
    }
    host::HostFd fd;
    int flags = O_WRONLY | O_CREAT | O_NONBLOCK | (append ? O_APPEND : O_TRUNC);
    if (int error = host::hostOpen(target.hostPath(), flags, fd)) {
        host::HostContext context;
        context.drive = target.drive;
        context.writing = true;
        return host::hostFailure(error, context);
    }
    out.device = names::Device::None;
    out.file = std::move(fd);
    return done;
}

}  // namespace pc::kernel::command_processor
