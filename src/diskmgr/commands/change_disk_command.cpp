/*
 * Asks for a disk letter and, if it names another disk, resets the view to that disk's root and
 * empties the table counts. All checks come before the first change, so a refused answer leaves
 * the view untouched.
 */
#include "diskmgr/commands/change_disk_command.h"

#include <string>

#include "config/configuration.h"
#include "diskmgr/columns.h"
#include "diskmgr/commands/message_line.h"
#include "diskmgr/disk_status.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"
#include "ui/field.h"
#include "ui/video.h"

namespace diskmgr::commands {

namespace {

constexpr int questionColumn = 35;
constexpr int answerColumn = 57;
constexpr int diskLetterRow = 6, diskLetterColumn = 14;  // behind "Disk: "

// The capital of a letter typed in either case, or 0 for anything else.
char diskLetterOf(const std::string& answer) {
    if (answer.size() != 1) return 0;
    int code = static_cast<unsigned char>(answer[0]);
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
    return code >= 'A' && code <= 'Z' ? static_cast<char>(code) : 0;
}

}  // namespace

void changeDiskCommand() {
    writeMessage("Enter New Disk (A-M): ", questionColumn);
    if (editAnswer("", answerColumn)) return;
    const char letter = diskLetterOf(ui::field.fieldText);
    // The empty test guards the index: with no viewed disk, any letter is accepted.
    if (letter == 0 || (!view.viewDisk.empty() && view.viewDisk[0] == letter)) return;

    view.viewDisk = std::string(1, letter) + ":";
    ui::writeText(std::string(1, letter), diskLetterRow, diskLetterColumn,
                  config::screenAttributes.secondTitleAttr);
    view.viewDirPath = "\\";
    view.viewDirName.clear();
    // A window end of 20 is the first page: row 5 shows entry 20 - 24 + 5 = 1.
    view.fileWindowEnd = windowRows;
    view.dirWindowEnd = windowRows;
    tables().dirCount = 0;
    tables().filesScanned = 0;
    readFreeSpace();
}

}  // namespace diskmgr::commands
