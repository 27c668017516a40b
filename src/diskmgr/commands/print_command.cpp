#include "diskmgr/commands/print_command.h"

#include "diskmgr/commands/printer_port.h"
#include "diskmgr/commands/text_file.h"
#include "diskmgr/commands/text_lines.h"
#include "diskmgr/commands/viewed_directory.h"
#include "diskmgr/cursor_entry.h"
#include "diskmgr/entry_tables.h"
#include "diskmgr/view_state.h"
#include "dos/bios_calls.h"
#include "dos/file_results.h"
#include "dos/timer_tick_handler.h"
#include "doscall/call_dos.h"
#include "ui/clock.h"
#include "ui/keys.h"

namespace diskmgr::commands {

namespace {

const std::string lineEnd = "\r\n";
const std::string pageEnd = "\x1B\x0C\r\n";  // ESC FF, then the line end
const std::string notReady = "Printer not ready";

// "Please Wait" blinks black on light grey (F0h) at row 3, column 40.
void showPleaseWait() {
    dos::setTextColor(16, 7);
    dos::setCursorPosition(3, 40);
    dos::consoleWrite("Please Wait");
}

void clearPleaseWait() {
    dos::setTextColor(7, 0);
    dos::setCursorPosition(3, 40);
    dos::consoleWrite(std::string(15, ' '));
}

// The header of the current page and the empty line under it.
bool printPageHeader() {
    printJob.lineOnPage = 1;
    return printBytes("   " + ui::dateText() + std::string(18, ' ') + printJob.printFileName +
                      std::string(23, ' ') + "PAGE " + " " + std::to_string(printJob.pageNumber) +
                      lineEnd + lineEnd);
}

// Prints the open text file; false as soon as the printer fails.
bool printPages() {
    if (!printPageHeader()) return false;
    for (;;) {
        std::string line = nextPrintLine();
        // Keys pressed meanwhile are dropped; the clock keeps running.
        ui::pollKey();
        if (printJob.endFlag) break;
        if (!printBytes(line.append(lineEnd))) return false;
        if (++printJob.lineOnPage == linesPerPage + 1) {
            if (!printBytes(pageEnd)) return false;
            ++printJob.pageNumber;
            if (!printPageHeader()) return false;
        }
    }
    // The last page is ended also when a read failed: the printer is not left mid-page.
    return printBytes(pageEnd);
}

// One print job for the open text file; what went wrong, or "".
std::string printJobFor() {
    if (!openPrinter()) return notReady;
    const bool printed = printPages();
    const bool closed = closePrinter();
    if (!printed || !closed) return notReady;
    if (textFile.failure != 0) return dos::fileFailureText(textFile.failure);
    return "";
}

// Keys pressed while the job was finished (its last block, the wait for
// the printer) are dropped, as those pressed while it printed were.
void dropKeysTyped() {
    do ui::pollKey();
    while (!ui::keys.keyText.empty());
}

// Opens, prints and closes the file; what went wrong, or "". A file that
// cannot be opened sends nothing to the printer.
std::string printFile() {
    if (int error = openTextLines(printJob.printFileName)) return dos::fileFailureText(error);
    std::string failure = printJobFor();
    closeTextFile();
    return failure;
}

}  // namespace

std::string nextPrintLine() {
    std::string line;
    printJob.endFlag = !nextTextLine(printJob.printLineWidth, line);
    return line;
}

void printCommand() {
    const int index = fileUnderCursor();
    if (index == 0) return;
    // Nothing is opened when the file's directory could not be made current.
    std::string failure;
    const bool entered = enterViewedDirectory(failure);
    printJob.printFileName = view.viewDisk + bareName(index);
    printJob.printLineWidth = 79;
    printJob.pageNumber = 1;
    showPleaseWait();
    if (entered) {
        // The clock runs on while the printer keeps DOS waiting.
        dos::TimerTickHandler clock(ui::refreshClock);
        failure = printFile();
    }
    dropKeysTyped();
    leaveViewedDirectory();
    clearPleaseWait();
    if (!failure.empty()) doscall::showErrorText(failure);
}

void resetPrintJob() {
    printJob = PrintJob{};
}

}  // namespace diskmgr::commands
