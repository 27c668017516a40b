/*
 * Gathers five resets in one call, so that neither a half-read text file, a rest of a line nor a
 * print job carries over.
 */
#include "diskmgr/commands/reset_list_print.h"

#include "diskmgr/commands/list_viewer.h"
#include "diskmgr/commands/print_command.h"
#include "diskmgr/commands/printer_port.h"
#include "diskmgr/commands/text_file.h"
#include "diskmgr/commands/text_lines.h"

namespace diskmgr::commands {

void resetListAndPrint() {
    resetTextFile();
    resetTextLines();
    resetListViewer();
    resetPrintJob();
    resetPrinterPort();
}

}  // namespace diskmgr::commands
