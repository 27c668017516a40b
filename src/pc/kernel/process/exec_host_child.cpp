// Running a host program as a child of DOS's EXEC: the terminal handed
// over, the machine's own child runner (pc/host), the terminal taken back.

#include <unistd.h>

#include <cerrno>

#include "pc/host/child_process.h"
#include "pc/kernel/host/host_io.h"
#include "pc/kernel/names/paths.h"
#include "pc/kernel/process/process_child.h"
#include "pc/kernel/process/process_state.h"

namespace pc::kernel::process {

namespace {

// The terminal belongs to the child while it runs, on every way out.
struct TerminalHandover {
    Host& host;
    explicit TerminalHandover(Host& h) : host(h) { host.suspend(); }
    ~TerminalHandover() { host.resume(); }
    TerminalHandover(const TerminalHandover&) = delete;
    TerminalHandover& operator=(const TerminalHandover&) = delete;
};

}  // namespace

DosResult findHostProgram(const std::string& dosPath, std::filesystem::path& hostPath) {
    names::ResolvedPath program;
    if (DosResult error = names::resolvePath(dosPath, program, names::LastPart::MustExist))
        return *error == DosError::invalidDrive ? DosError::pathNotFound : *error;
    if (program.isRoot() || program.isDirectory) return DosError::accessDenied;
    hostPath = program.hostPath();
    if (host::hostAccess(hostPath, X_OK) != 0) return DosError::accessDenied;
    return done;
}

DosError startErrorOf(int errnoValue) {
    switch (errnoValue) {
        case ENOENT:
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG:
            return DosError::fileNotFound;
        case ENOEXEC:
            return DosError::invalidFormat;
        case ENOMEM:
        case E2BIG:
            return DosError::insufficientMemory;
        default:
            return DosError::accessDenied;
    }
}

DosResult runHostChild(Machine& m, const std::filesystem::path& program,
                       const std::vector<std::string>& argv, ChildEnd& end) {
    pc::host::ChildRequest request;
    request.program = program;
    request.argv = argv;
    pc::host::ChildEnd child;
    {
        TerminalHandover handover(m.host());
        child = pc::host::runChild(request);
    }
    // No process for the child: DOS has no memory for it.
    if (child.forkError != 0) return DosError::insufficientMemory;
    if (child.execError != 0) return startErrorOf(child.execError);
    if (child.signal == 0) {
        end.returnCode = static_cast<uint8_t>(child.exitCode);
        end.endType = 0;
    } else {
        end.returnCode = static_cast<uint8_t>(child.signal);
        end.endType = 1;
    }
    return done;
}

ChildEnd takeChildEnd() {
    ChildEnd end = processState().lastChild;
    processState().lastChild = ChildEnd{};
    return end;
}

}  // namespace pc::kernel::process
