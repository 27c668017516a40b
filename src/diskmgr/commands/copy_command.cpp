#include "diskmgr/commands/copy_command.h"

#include <optional>
#include <string>

#include "diskmgr/commands/copy_target.h"
#include "diskmgr/commands/message_line.h"
#include "diskmgr/commands/run_copy.h"
#include "diskmgr/cursor_entry.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"
#include "dos/dos_registers.h"
#include "doscall/long_path_name.h"
#include "ui/field.h"
#include "ui/keys.h"

namespace diskmgr::commands {

namespace {

constexpr int questionColumn = 30;
constexpr int failureColumn = 50;

// The message stays until a key is pressed; the key does nothing else.
void unableToCopy() {
    writeMessage("UNABLE TO COPY", failureColumn);
    do {
        ui::pollKey();
    } while (ui::keys.keyText.empty());
    ui::keys.keyText.clear();
}

// Whether DOS can reach the target (7160h): an entry there, or a name for
// a new file in a directory that exists. A path too long for DOS, which
// the copy would refuse or could only ever shorten, starts nothing.
bool targetReachable(const std::string& target) {
    std::string longPath;
    return doscall::readLongPathName(target, longPath) ||
           dos::regs.status().is(dos::DosError::fileNotFound);
}

}  // namespace

void copyCommand() {
    const int index = fileUnderCursor();
    if (index == 0) return;
    const std::string name = bareName(index);
    const std::string source = view.viewDisk + view.viewDirPath + name;

    const std::string question = "Copy File " + name + " to ?";
    writeMessage(question, questionColumn);
    // One blank column after the "?".
    if (editAnswer("", questionColumn + static_cast<int>(question.size()) + 1)) return;
    const std::string typed = ui::field.fieldText;
    if (typed.empty()) return;

    // One character is a disk ("A:"), taken unchecked.
    if (typed.size() == 1) {
        if (!runCopy(source, typed + ":")) unableToCopy();
        return;
    }
    const std::optional<std::string> target = completeCopyTarget(typed);
    if (!target || !targetReachable(*target) || !runCopy(source, *target)) unableToCopy();
}

}  // namespace diskmgr::commands
