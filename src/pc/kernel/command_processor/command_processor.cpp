// The built-in command processor: "/c" and one internal command.

#include "pc/kernel/command_processor/command_processor.h"

#include "pc/kernel/command_processor/command_words.h"
#include "pc/kernel/command_processor/copy.h"
#include "pc/kernel/command_processor/output.h"
#include "pc/kernel/host/host_errors.h"
#include "pc/kernel/names/dos_names.h"
#include "pc/kernel/names/paths.h"
#include "pc/machine/interrupts.h"

namespace pc::kernel::command_processor {

namespace {

// While the command processor runs, a critical error is its own: DOS's
// handler answers "fail" and the command fails, instead of the calling
// program's handler taking control in the middle of the child.
class OwnCriticalErrorHandler {
  public:
    explicit OwnCriticalErrorHandler(Machine& m)
        : m_(m), saved_(m.vector(interruptVector::criticalError)) {
        m_.setVector(interruptVector::criticalError, host::defaultCriticalErrorHandler);
    }
    ~OwnCriticalErrorHandler() { m_.setVector(interruptVector::criticalError, saved_); }
    OwnCriticalErrorHandler(const OwnCriticalErrorHandler&) = delete;
    OwnCriticalErrorHandler& operator=(const OwnCriticalErrorHandler&) = delete;

  private:
    Machine& m_;
    InterruptHandler saved_;
};

}  // namespace

bool isCommandProcessorPath(std::string_view dosPath) {
    names::ResolvedPath directory;
    std::string last;
    if (names::resolveParent(dosPath, directory, last)) return false;
    return directory.isRoot() && directory.drive == names::driveTable().currentDrive &&
           names::upperCased(last) == "COMMAND.COM";
}

int runCommandProcessor(Machine& m, std::string_view tailText) {
    OwnCriticalErrorHandler ownHandler(m);
    CommandLine line = parseCommandLine(tailText);
    CommandOutput out;
    if (!line.valid) {
        out.line("Syntax error");
        return 1;
    }
    // Only "/c command": there is no interactive command processor to stay in.
    if (line.words.empty() || names::upperCased(line.words[0]) != "/C") return 1;
    if (openCommandOutput(line.output, line.append, out)) {
        out.line("File creation error");
        return 1;
    }
    if (line.words.size() < 2) return 0;
    std::string command = names::upperCased(line.words[1]);
    std::vector<std::string> arguments(line.words.begin() + 2, line.words.end());
    if (command == "COPY") return copyCommand(m, arguments, out);
    out.line("Bad command or file name");
    return 1;
}

}  // namespace pc::kernel::command_processor
