/*
 * Turns the error codes of the file calls into plain yes or no for one print job. All three calls
 * work on the shared printerPort.device, so openPrinter comes first.
 */
#include "diskmgr/commands/printer_port.h"

#include "dos/file_results.h"

namespace diskmgr::commands {

namespace {

constexpr const char* printerDevice = "LPT1";

}  // namespace

bool openPrinter() {
    return dos::tryCreateFile(printerDevice, printerPort.device) == 0;
}

bool printBytes(std::string_view bytes) {
    return dos::tryWriteTo(printerPort.device, bytes) == 0;
}

bool closePrinter() {
    return dos::tryCloseFile(printerPort.device) == 0;
}

void resetPrinterPort() {
    printerPort = PrinterPort{};
}

}  // namespace diskmgr::commands
