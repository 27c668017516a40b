/*
 * Pokes memory for the handover and starts the program that takes over, telling the runner through
 * the replacement report.
 */
#include "dos/overlay.h"

#include "dos/error_texts.h"
#include "dos/fatal.h"
#include "dos/replacement_report.h"
#include "pc/kernel/process/process.h"
#include "pc/pc.h"

namespace dos {

void pokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
    pc::machine().pokeByte(segment, offset, value);
}

void replaceProgram(const std::string& dosPath) {
    // Sent beforehand, since a successful replacement does not come back; a failure is reported
    // after it.
    reportReplacement();
    pc::DosResult error = pc::kernel::process::replaceProcess(dosPath);
    if (!error) return;
    reportReplacementFailed();
    throw FatalError(fileInMessage(dosPath) + ": cannot start: " + dosErrorText(*error));
}

}  // namespace dos
