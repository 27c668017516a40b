#pragma once
// Switching the emulated PC on and off: the machine with its BIOS and DOS,
// as one current instance that the program and the tests reach.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "pc/machine/host.h"
#include "pc/machine/machine.h"

namespace pc {

struct BootOptions {
    bool monochrome = false;
    // Drive letter (upper case) -> host directory. Empty: TORVA_DRIVE_C ...
    // TORVA_DRIVE_Z from the environment, else C: = $HOME and D: = /.
    std::map<char, std::filesystem::path> drives;
    // Host directory the program starts in. Empty: the host working directory.
    std::filesystem::path workingDirectory;
    // LPT1's sink, as TORVA_LPT1 names it (a file, "|command", "" for no
    // printer). Unset: TORVA_LPT1 from the environment.
    std::optional<std::string> lpt1;
};

// Builds the machine on `host`, installs the BIOS (INT 10h, INT 16h) and DOS
// (INT 21h, INT 24h, the PSP); replaces any machine booted before. From the
// first boot on, a write beyond the file-size limit or into a pipe nobody
// reads fails with its error instead of ending the process (SIGXFSZ and
// SIGPIPE are caught, and go back to their defaults in every child).
void boot(Host& host, const BootOptions& options = {});
void shutdown();

// `program` for the hand-over: boots the PC on the host it is handed (a
// monochrome adapter when asked; drives and directory from the
// environment), runs it and switches the PC off again, also when an
// exception escapes. The program's end by DOS (4Ch) gives its return code.
HostProgram booted(std::function<int()> program);

// The current machine; only valid between boot and shutdown.
Machine& machine();

// The host path a DOS path stands for on the current machine (it need not
// exist); false for a path DOS would refuse. For a runner beside the
// program that hands DOS paths to host programs.
bool hostPathOf(const std::string& dosPath, std::filesystem::path& hostPath);

}  // namespace pc
