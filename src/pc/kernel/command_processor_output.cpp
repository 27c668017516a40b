// The built-in command processor's output.

#include "pc/kernel/command_processor_output.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "pc/kernel/device_files.h"
#include "pc/kernel/host_errors.h"
#include "pc/kernel/paths.h"
#include "pc/kernel/process.h"

namespace pc::kernel {

CommandOutput::~CommandOutput() {
    if (device == Device::Printer) closeDevice(device);
}

void CommandOutput::line(std::string_view text) {
    std::string bytes(text);
    bytes += "\r\n";
    if (device == Device::None) {
        // A message that cannot be written is lost, as on a full disk.
        hostWrite(file.get(), bytes.data(), bytes.size());
        return;
    }
    // The printer not ready loses the message too: the command goes on.
    writeDevice(device, bytes);
}

DosResult openCommandOutput(const std::string& name, bool append, CommandOutput& out) {
    out.device = Device::Console;
    if (name.empty()) return done;
    Device device;
    if (DosResult error = deviceOfPath(name, device)) return error;
    if (device != Device::None) {
        if (DosResult error = openDevice(device, true)) return error;
        out.device = device;
        return done;
    }
    ResolvedPath target;
    if (DosResult error = resolvePath(name, target, LastPart::MayBeMissing)) return error;
    if (target.found) {
        // A directory, a host device or FIFO, or a read-only file takes no output.
        struct stat info {};
        if (target.isDirectory || hostStat(target.hostPath(), info) != 0 ||
            !S_ISREG(info.st_mode) || !userMayWrite(info))
            return DosError::accessDenied;
    }
    HostFd fd;
    int flags = O_WRONLY | O_CREAT | O_NONBLOCK | (append ? O_APPEND : O_TRUNC);
    if (int error = hostOpen(target.hostPath(), flags, fd)) {
        HostContext context;
        context.drive = target.drive;
        context.writing = true;
        return hostFailure(error, context);
    }
    out.device = Device::None;
    out.file = std::move(fd);
    return done;
}

}  // namespace pc::kernel
