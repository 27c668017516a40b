// DOS 4B00h, load and execute: the program runs as a child with its command
// tail, and the caller goes on when it has ended; 4Dh tells how it ended.
// "\COMMAND.COM" of the current drive is the built-in command processor;
// any other name is a host executable.

#include "pc/kernel/exec.h"

#include "pc/kernel/command_processor/command_processor.h"
#include "pc/kernel/command_processor/command_words.h"
#include "pc/kernel/process/process.h"
#include "pc/kernel/process/process_state.h"

namespace pc::kernel {

namespace {

// Runs a host program: done with `end` filled, or the DOS error of its start.
DosResult runHostProgram(Machine& m, const std::string& dosPath, const std::string& tail,
                         process::ChildEnd& end) {
    std::filesystem::path hostPath;
    if (DosResult error = process::findHostProgram(dosPath, hostPath)) return error;
    if (process::freeParagraphs() < process::childParagraphs) return DosError::insufficientMemory;

    std::vector<std::string> argv{hostPath.string()};
    for (std::string& word : command_processor::splitWords(tail)) argv.push_back(std::move(word));
    return process::runHostChild(m, hostPath, argv, end);
}

}  // namespace

DosResult executeProgram(Machine& m, const std::string& dosPath, const std::string& tailText) {
    if (dosPath.empty()) return DosError::fileNotFound;
    process::ChildEnd end;
    if (command_processor::isCommandProcessorPath(dosPath)) {
        if (process::freeParagraphs() < process::childParagraphs)
            return DosError::insufficientMemory;
        end.returnCode = static_cast<uint8_t>(command_processor::runCommandProcessor(m, tailText));
    } else if (DosResult error = runHostProgram(m, dosPath, tailText, end)) {
        return error;
    }
    process::processState().lastChild = end;
    m.noteWork();
    return done;
}

}  // namespace pc::kernel
