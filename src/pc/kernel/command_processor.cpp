// The built-in command processor: "/c" and one internal command.

#include "pc/kernel/command_processor.h"

#include "pc/kernel/command_processor_copy.h"
#include "pc/kernel/command_processor_line.h"
#include "pc/kernel/command_processor_output.h"
#include "pc/kernel/dos_names.h"
#include "pc/kernel/host_errors.h"
#include "pc/kernel/kernel_machine.h"
#include "pc/kernel/paths.h"

namespace pc::kernel {

namespace {

// While the command processor runs, a critical error is its own: DOS's
// handler answers "fail" and the command fails, instead of the calling
// program's handler taking control in the middle of the child.
class OwnCriticalErrorHandler {
  public:
    OwnCriticalErrorHandler() : saved_(kernelMachine().vector(0x24)) {
        kernelMachine().setVector(0x24, defaultCriticalErrorHandler);
    }
    ~OwnCriticalErrorHandler() { kernelMachine().setVector(0x24, saved_); }
    OwnCriticalErrorHandler(const OwnCriticalErrorHandler&) = delete;
    OwnCriticalErrorHandler& operator=(const OwnCriticalErrorHandler&) = delete;

  private:
    InterruptHandler saved_;
};

}  // namespace

bool isCommandProcessorPath(std::string_view dosPath) {
    ResolvedPath directory;
    std::string last;
    if (resolveParent(dosPath, directory, last)) return false;
    return directory.isRoot() && directory.drive == driveTable.currentDrive &&
           upperCased(last) == "COMMAND.COM";
}

int runCommandProcessor(std::string_view tailText) {
    OwnCriticalErrorHandler ownHandler;
    CommandLine line = parseCommandLine(tailText);
    CommandOutput out;
    if (!line.valid) {
        out.line("Syntax error");
        return 1;
    }
    // Only "/c command": there is no interactive command processor to stay in.
    if (line.words.empty() || upperCased(line.words[0]) != "/C") return 1;
    if (openCommandOutput(line.output, line.append, out)) {
        out.line("File creation error");
        return 1;
    }
    if (line.words.size() < 2) return 0;
    std::string command = upperCased(line.words[1]);
    std::vector<std::string> arguments(line.words.begin() + 2, line.words.end());
    if (command == "COPY") return copyCommand(arguments, out);
    out.line("Bad command or file name");
    return 1;
}

}  // namespace pc::kernel
