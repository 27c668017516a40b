// DOS 4B00h, load and execute: the program runs as a child with its command
// tail, and the caller goes on when it has ended; 4Dh tells how it ended.
// "\COMMAND.COM" of the current drive is the built-in command processor;
// any other name is a host executable.

#include <unistd.h>

#include "pc/kernel/command_processor.h"
#include "pc/kernel/command_processor_line.h"
#include "pc/kernel/host_io.h"
#include "pc/kernel/kernel_machine.h"
#include "pc/kernel/paths.h"
#include "pc/kernel/process.h"
#include "pc/kernel/process_state.h"

namespace pc::kernel {

namespace {

// Runs a host program: done with `end` filled, or the DOS error of its start.
DosResult runHostProgram(const std::string& dosPath, const std::string& tail, ChildEnd& end) {
    ResolvedPath program;
    if (DosResult error = resolvePath(dosPath, program, LastPart::MustExist))
        return *error == DosError::invalidDrive ? DosError::pathNotFound : *error;
    if (program.isRoot() || program.isDirectory) return DosError::accessDenied;
    std::filesystem::path hostPath = program.hostPath();
    if (hostAccess(hostPath, X_OK) != 0) return DosError::accessDenied;
    if (freeParagraphs() < childParagraphs) return DosError::insufficientMemory;

    std::vector<std::string> argv{hostPath.string()};
    for (std::string& word : splitWords(tail)) argv.push_back(std::move(word));
    return runHostChild(hostPath, argv, end);
}

}  // namespace

DosResult executeProgram(const std::string& dosPath, const std::string& tailText) {
    if (dosPath.empty()) return DosError::fileNotFound;
    ChildEnd end;
    if (isCommandProcessorPath(dosPath)) {
        if (freeParagraphs() < childParagraphs) return DosError::insufficientMemory;
        end.returnCode = static_cast<uint8_t>(runCommandProcessor(tailText));
    } else if (DosResult error = runHostProgram(dosPath, tailText, end)) {
        return error;
    }
    process.lastChild = end;
    kernelMachine().noteWork();
    return done;
}

ChildEnd takeChildEnd() {
    ChildEnd end = process.lastChild;
    process.lastChild = ChildEnd{};
    return end;
}

}  // namespace pc::kernel
