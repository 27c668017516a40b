// DOS 4B00h, load and execute: the program named at DS:DX runs as a child
// with the command tail the parameter block at ES:BX points to, and the
// caller goes on when it has ended. "\COMMAND.COM" of the current drive is
// the built-in command processor; any other name is a host executable.

#include <unistd.h>

#include "pc/kernel/command_processor.h"
#include "pc/kernel/command_processor_line.h"
#include "pc/kernel/dos_error_codes.h"
#include "pc/kernel/kernel_machine.h"
#include "pc/kernel/paths.h"
#include "pc/kernel/process_child.h"
#include "pc/kernel/process_state.h"
#include "pc/kernel/services.h"

namespace pc::kernel {

using dosError::accessDenied;
using dosError::fileNotFound;
using dosError::insufficientMemory;
using dosError::invalidFunction;
using dosError::pathNotFound;

namespace {

// The tail the parameter block points to (offset at +2, segment at +4).
std::string commandTailOf(const Machine& m, uint16_t blockSegment, uint16_t blockOffset) {
    uint16_t offset = m.peekWord(blockSegment, static_cast<uint16_t>(blockOffset + 2));
    uint16_t segment = m.peekWord(blockSegment, static_cast<uint16_t>(blockOffset + 4));
    return commandTailText(m.readBytes(segment, offset, 128));
}

// Runs a host program; 0 or the DOS error code of its start.
uint16_t runHostProgram(const std::string& dosPath, const std::string& tail, ChildEnd& end) {
    ResolvedPath program;
    int error = resolvePath(dosPath, program, LastPart::MustExist);
    if (error == 15) return pathNotFound;
    if (error != 0) return static_cast<uint16_t>(error);
    if (program.isRoot() || program.isDirectory) return accessDenied;
    std::filesystem::path hostPath = program.hostPath();
    if (access(hostPath.c_str(), X_OK) != 0) return accessDenied;
    if (freeParagraphs() < childParagraphs) return insufficientMemory;

    std::vector<std::string> argv{hostPath.string()};
    for (std::string& word : splitWords(tail)) argv.push_back(std::move(word));
    return runHostChild(hostPath, argv, end);
}

}  // namespace

void execute(CpuRegisters& r) {
    if (r.al() != 0) {
        r.fail(invalidFunction);
        return;
    }
    Machine& m = kernelMachine();
    std::string path = m.readText(r.ds, r.dx, 128);
    std::string tail = commandTailOf(m, r.es, r.bx);
    if (path.empty()) {
        r.fail(fileNotFound);
        return;
    }

    ChildEnd end;
    if (isCommandProcessorPath(path)) {
        if (freeParagraphs() < childParagraphs) {
            r.fail(insufficientMemory);
            return;
        }
        end.returnCode = static_cast<uint8_t>(runCommandProcessor(tail));
    } else if (uint16_t error = runHostProgram(path, tail, end)) {
        r.fail(error);
        return;
    }
    process.childReturnCode = end.returnCode;
    process.childEndType = end.endType;
    m.noteWork();
    r.carry = false;
}

}  // namespace pc::kernel
