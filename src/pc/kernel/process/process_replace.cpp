// The overlay start: another program takes this process's place (execv),
// with the first FCB's name of the PSP as its first argument, the way DOS
// hands a started program its first parameter at PSP:5Dh.

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "pc/kernel/host/kernel_machine.h"
#include "pc/kernel/process/process.h"
#include "pc/kernel/process/process_child.h"
#include "pc/kernel/process/process_state.h"
#include "pc/machine/dos_codes.h"

namespace pc::kernel::process {

namespace {

void replaceByExecv(const std::string& hostPath, const std::vector<std::string>& argv) {
    std::vector<std::string> copies = argv;
    std::vector<char*> args;
    for (std::string& a : copies) args.push_back(a.data());
    args.push_back(nullptr);
    std::fflush(nullptr);
    execv(hostPath.c_str(), args.data());
}

// The eight name characters at PSP:5Dh, without trailing blanks.
std::string firstFcbName(const Machine& m) {
    std::string name = m.readBytes(layout::pspSegment, psp::firstFcbName, 8);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
    return name;
}

}  // namespace

void setProcessReplacer(ProcessReplacer replacer) {
    processState().replacer = std::move(replacer);
}

DosResult replaceProcess(const std::string& dosPath) {
    std::filesystem::path hostPath;
    if (DosResult error = findHostProgram(dosPath, hostPath)) return error;
    // The new program gets the memory from the PSP to the end of conventional memory.
    if (processState().memoryEnd - processState().blockSegment < childParagraphs)
        return DosError::insufficientMemory;

    Machine& m = host::kernelMachine();
    std::vector<std::string> argv{hostPath.string()};
    if (std::string name = firstFcbName(m); !name.empty()) argv.push_back(name);

    m.host().suspend();
    errno = 0;
    if (processState().replacer)
        processState().replacer(hostPath.string(), argv);
    else
        replaceByExecv(hostPath.string(), argv);
    int error = errno;
    m.host().resume();
    if (error != 0) return startErrorOf(error);
    return done;
}

}  // namespace pc::kernel::process
