#include "doscall/call_dos.h"

#include <string>

#include "config/configuration.h"
#include "dos/bios_calls.h"
#include "dos/call_interrupt.h"
#include "dos/error_texts.h"
#include "ui/keys.h"
#include "ui/video.h"

namespace dos {

namespace {

constexpr int messageRow = 3;
constexpr int messageColumn = 30;
constexpr int messageWidth = 51;  // row 3 from column 30 to column 80

uint8_t lowByte(int16_t field) {
    return static_cast<uint8_t>(field & 0xFF);
}

bool silentOutcome() {
    if (regs.dosStatus == dosSuccess || regs.dosStatus == 256 + 2 || regs.dosStatus == 256 + 3)
        return true;
    uint8_t function = lowByte(regs.ah);
    return (function == 0x4E || function == 0x4F) && regs.dosStatus == 256 + 18;
}

}  // namespace

void callDos() {
    regs.interruptNumber = 0x21;
    regs.dosStatus = dosSuccess;
    callInterrupt(regs.dosStatus, regs.interruptNumber, regs.es, regs.si, regs.di, regs.ah, regs.al,
                  regs.bh, regs.bl, regs.ch, regs.cl, regs.dh, regs.dl);
    if (silentOutcome()) return;
    showDosError();
}

void showDosError() {
    std::string message;
    if (regs.dosStatus <= 256) {
        // The code as a number with one leading blank.
        message = "DOS 1 ERROR " + (" " + std::to_string(regs.dosStatus));
    } else {
        regs.dosStatus = static_cast<int16_t>(regs.dosStatus - 256);
        message = dosErrorText(regs.dosStatus);
    }
    showErrorText(message);
}

void showErrorText(const std::string& message) {
    beep();
    const int attribute = config::screenAttributes.instructionsAttr;
    ui::writeText(message, messageRow, messageColumn, attribute);
    do {
        ui::pollKey();
    } while (ui::keys.keyText.empty());
    ui::writeText(std::string(messageWidth, ' '), messageRow, messageColumn, attribute);
}

}  // namespace dos
