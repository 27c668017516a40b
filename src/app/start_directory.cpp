#include "app/start_directory.h"

#include <system_error>

#include "dos/call_interrupt.h"
#include "dos/data_segment.h"
#include "dos/dos_registers.h"
#include "dos/fatal.h"
#include "pc/machine/host_time.h"
#include "pc/pc.h"

namespace app {

namespace {

// DOS 47h for the default drive, with a register set of its own: it fails
// when DOS has no drive at all.
bool dosHasADrive() {
    dos::DosRegisters r;
    r.interruptNumber = dos::interruptVector::dos;
    r.ah = dos::dosFunction::getCurrentDirectory;
    r.dl = 0;
    r.si = dos::place::directoryBuffer;
    dos::callInterrupt(r.dosStatus, r.interruptNumber, r.es, r.si, r.di, r.ah, r.al, r.bh, r.bl,
                       r.ch, r.cl, r.dh, r.dl);
    return r.status().isSuccess();
}

}  // namespace

void checkStartDirectory(const std::filesystem::path& startedIn) {
    std::error_code error;
    const std::filesystem::path wanted = std::filesystem::canonical(startedIn, error);
    if (error) throw dos::FatalError(startedIn.string() + ": " + error.message());
    // DOS keeps the host working directory on its current directory.
    const std::filesystem::path dos =
        std::filesystem::canonical(std::filesystem::current_path(error), error);
    if (!error && dos == wanted && dosHasADrive()) return;
    throw dos::FatalError(startedIn.string() +
                          ": not on a DOS drive (outside every drive, or a DOS path over 64 "
                          "characters); map a drive to it or to a directory above it, for "
                          "example TORVA_DRIVE_M=" +
                          wanted.string());
}

std::string startDirectoryRefusal(const std::filesystem::path& startedIn) {
    pc::ClockOnlyHost host;
    pc::BootOptions options;
    options.workingDirectory = startedIn;
    pc::boot(host, options);
    std::string refusal;
    try {
        checkStartDirectory(startedIn);
    } catch (const dos::FatalError& e) {
        refusal = e.what();
    }
    pc::shutdown();
    return refusal;
}

}  // namespace app
