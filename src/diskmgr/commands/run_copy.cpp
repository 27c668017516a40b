#include "diskmgr/commands/run_copy.h"

#include <cstdint>

#include "dos/launch.h"
#include "doscall/call_dos.h"

namespace diskmgr::commands {

namespace {

constexpr size_t longestCommandText = 126;  // a tail's count byte and CR take the other two

// "<", ">" and "|" are in no DOS name; on the command line they would send
// the copy's output, or the copy itself, somewhere else than typed.
bool plainName(const std::string& name) {
    return name.find_first_of("<>|") == std::string::npos;
}

// DOS 4Dh: how the last child ended. Return code 0 after a normal end.
bool childSucceeded() {
    dos::regs.ah = dos::dosFunction::getReturnCode;
    doscall::callDos();
    if (!dos::regs.status().isSuccess()) return false;
    return (dos::regs.al & 0xFF) == 0 && (dos::regs.ah & 0xFF) == 0;
}

}  // namespace

bool runCopy(const std::string& source, const std::string& target) {
    if (!plainName(source) || !plainName(target)) return false;
    const std::string command = "/c copy " + source + " " + target + " >nul";
    if (command.size() > longestCommandText) return false;

    std::string program = std::string("\\command.com") + '\0';
    std::string commandTail = static_cast<char>(command.size()) + command + '\r';
    std::string firstFcb, secondFcb;
    int16_t status = dos::DosStatus::programRan();
    dos::runProgram(program, commandTail, firstFcb, secondFcb, status);
    return status == dos::DosStatus::programRan() && childSucceeded();
}

}  // namespace diskmgr::commands
