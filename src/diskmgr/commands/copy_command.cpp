#include "diskmgr/commands/copy_command.h"

#include <optional>
#include <string>

#include "diskmgr/commands/copy_target.h"
#include "diskmgr/commands/message_line.h"
#include "diskmgr/commands/run_copy.h"
#include "diskmgr/cursor_entry.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"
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

    const std::optional<std::string> target =
        typed.size() == 1 ? std::optional(typed + ":") : completeCopyTarget(typed);
    if (!target || !runCopy(source, *target)) unableToCopy();
}

}  // namespace diskmgr::commands
