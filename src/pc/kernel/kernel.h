#pragma once
// DOS on the host: INT 21h, the critical-error vector INT 24h and the
// program segment prefix, with drive letters mapped to host directories.
//
// INT 21h: the functions in int21.cpp's table, with DOS's results and error
// codes; the table names the work of each, which takes plain arguments.
// DS:DX, DS:SI, ES:DI and ES:BX point into the machine's memory.
// Beyond DOS: 4Eh with CH = EEh fills an extended transfer area of 51
// bytes, the exact 64-bit size of every entry of that search at bytes
// 43-50 (pc::findArea). 36h reports sectors per cluster as a power of two.

#include <filesystem>
#include <map>

#include "pc/machine/machine.h"

namespace pc::kernel {

struct KernelOptions {
    // Drive letter (upper case) -> host directory. Empty: TORVA_DRIVE_C ...
    // TORVA_DRIVE_Z from the environment, else C: = $HOME and D: = /.
    std::map<char, std::filesystem::path> drives;
    // Host directory the program starts in. Empty: the host working directory.
    std::filesystem::path workingDirectory;
};

void install(Machine& machine, const KernelOptions& options);
void uninstall();

}  // namespace pc::kernel
