#include "diskmgr/commands/rename_command.h"

#include <string>

#include "diskmgr/commands/message_line.h"
#include "diskmgr/cursor_entry.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"
#include "dos/data_segment.h"
#include "doscall/call_dos.h"
#include "ui/field.h"
#include "ui/furniture.h"

namespace diskmgr::commands {

namespace {

constexpr int questionColumn = 30;
constexpr int answerColumn = 51;

// DOS 56h: DS:DX the old name, ES:DI the new one, both in the program's data.
void renameFile(const std::string& oldPath, const std::string& newPath) {
    dos::setPathText(dos::place::pathText, oldPath);
    dos::setPathText(dos::place::secondPathText, newPath);
    dos::regs.ah = dos::dosFunction::renameFile;
    dos::setDx(dos::place::pathText);
    dos::regs.es = dos::dataSegment();
    dos::regs.di = dos::place::secondPathText;
    doscall::callDos();
    // callDos passes "not found" over; here it means a mistyped name, which
    // must not fail without a word.
    if (dos::regs.status().isNotFound()) doscall::showDosError();
}

}  // namespace

void renameCommand() {
    const int index = fileUnderCursor();
    if (index == 0) return;
    const std::string oldPath = view.viewDisk + view.viewDirPath + bareName(index);

    writeMessage("Enter new file name: ", questionColumn);
    editAnswer("", answerColumn);  // Esc takes the typed name as Enter does
    const std::string typed = ui::field.fieldText;
    if (typed.empty()) {
        ui::clearMessageLine();
        return;
    }
    const std::string newPath =
        typed[0] == '\\' ? view.viewDisk + typed : view.viewDisk + view.viewDirPath + typed;
    renameFile(oldPath, newPath);
    tables().filesScanned = 0;
    ui::clearMessageLine();
}

}  // namespace diskmgr::commands
