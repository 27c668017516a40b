#include "diskmgr/commands/delete_command.h"

#include <string>

#include "diskmgr/columns.h"
#include "diskmgr/commands/message_line.h"
#include "diskmgr/commands/path_requests.h"
#include "diskmgr/cursor_entry.h"
#include "diskmgr/disk_status.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"
#include "dos/dos_registers.h"
#include "ui/field.h"

namespace diskmgr::commands {

namespace {

constexpr int questionColumn = 35;

// "Remove File NAME (Y/N)? " with the answer field right behind it, "Y"
// to start with. Only Enter on exactly "Y" or "y" says yes.
bool confirmed(const std::string& question) {
    const std::string text = question + " (Y/N)? ";
    writeMessage(text, questionColumn);
    if (editAnswer("Y", questionColumn + static_cast<int>(text.size()))) return false;
    return ui::field.fieldText == "Y" || ui::field.fieldText == "y";
}

// DOS removed the entry, or did not find it because it is gone already.
// Any other failure (shown by callDos) leaves the entry on the disk, so it
// stays in the list too.
bool entryGone() {
    const dos::DosStatus status = dos::regs.status();
    return status.isSuccess() || status.isNotFound();
}

// The later entries move up by one; the dropped one ends past the last.
void dropFileEntry(int index) {
    view.dirSpace -= tables().fileSizes[static_cast<size_t>(index)];
    for (int i = index; i < tables().fileCount; ++i) swapFileEntries(i, i + 1);
    --tables().fileCount;
}

void dropDirectoryEntry(int index) {
    auto& t = tables();
    for (size_t i = static_cast<size_t>(index); i < static_cast<size_t>(t.dirCount); ++i)
        t.dirNames[i] = t.dirNames[i + 1];
    --t.dirCount;
}

void deleteListedFile(int index) {
    const std::string name = bareName(index);
    const std::string deletePath = view.viewDisk + view.viewDirPath + name + '\0';
    if (!confirmed("Remove File " + name)) return;
    deleteFile(deletePath);
    if (!entryGone()) return;
    readFreeSpace();
    dropFileEntry(index);
}

void removeListedDirectory(int index) {
    const std::string name = tables().dirNames[static_cast<size_t>(index)];
    if (index == 1 || name == view.entryDirName) return;
    const std::string path = view.viewDisk + "\\" + name;
    if (!confirmed("Remove Path " + path)) return;
    removeDirectory(path);
    if (!entryGone()) return;
    dropDirectoryEntry(index);
    if (name == view.viewDirName) {
        // The viewed directory is no more: the view goes back to the root.
        view.viewDirName.clear();
        view.viewDirPath = "\\";
        view.fileWindowEnd = windowRows;
        tables().filesScanned = 0;
    }
}

}  // namespace

void deleteCommand() {
    if (int file = fileUnderCursor()) {
        deleteListedFile(file);
    } else if (int directory = directoryUnderCursor()) {
        removeListedDirectory(directory);
    }
}

}  // namespace diskmgr::commands
