#include "doscall/call_dos.h"

#include <string>

#include "config/configuration.h"
#include "dos/bios_calls.h"
#include "dos/call_interrupt.h"
#include "dos/error_texts.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace doscall {

namespace {

constexpr int messageRow = 3;
constexpr int messageColumn = 30;
constexpr int messageWidth = 51;  // row 3 from column 30 to column 80

uint8_t lowByte(int16_t field) {
    return static_cast<uint8_t>(field & 0xFF);
}

// "Not found" is an answer the caller reads, and a search ends on "No more
// files"; neither is a failure to show.
bool silentOutcome() {
    const dos::DosStatus status = dos::regs.status();
    if (status.isSuccess() || status.isNotFound()) return true;
    const uint8_t function = lowByte(dos::regs.ah);
    const bool search =
        function == dos::dosFunction::findFirst || function == dos::dosFunction::findNext;
    return search && status.is(dos::DosError::noMoreFiles);
}

}  // namespace

void callDos() {
    dos::regs.interruptNumber = dos::interruptVector::dos;
    dos::regs.dosStatus = dos::DosStatus::success();
    dos::callInterrupt(dos::regs.dosStatus, dos::regs.interruptNumber, dos::regs.es, dos::regs.si,
                       dos::regs.di, dos::regs.ah, dos::regs.al, dos::regs.bh, dos::regs.bl,
                       dos::regs.ch, dos::regs.cl, dos::regs.dh, dos::regs.dl);
    if (silentOutcome()) return;
    showDosError();
}

void showDosError() {
    std::string message;
    if (const auto error = dos::regs.status().dosError()) {
        dos::regs.dosStatus = dos::DosStatus::reported(*error);
        message = dos::dosErrorText(*error);
    } else {
        // A critical error: its code as a number with one leading blank.
        message = "DOS 1 ERROR " + (" " + std::to_string(dos::regs.dosStatus));
    }
    showErrorText(message);
}

void showErrorText(const std::string& message) {
    dos::beep();
    const int attribute = config::screenAttributes.instructionsAttr;
    ui::writeText(message, messageRow, messageColumn, attribute);
    do {
        ui::pollKey();
    } while (ui::keys.keyText.empty());
    ui::writeText(std::string(messageWidth, ' '), messageRow, messageColumn, attribute);
}

}  // namespace doscall
