/*
 * Carries keyboard, cursor and screen requests to the BIOS by filling a fresh register set and
 * raising the interrupt through one helper. The text colour is kept here as an attribute byte:
 * setting it draws nothing, and later clears and console writes pick it up, so it must be set
 * before the output it should colour.
 */
#include "dos/bios_calls.h"

#include "pc/bios/bios.h"
#include "pc/machine/interrupts.h"
#include "pc/pc.h"
#include "state/records.h"

namespace dos {

namespace {

namespace interruptVector = pc::interruptVector;
namespace videoFunction = pc::videoFunction;
namespace keyboardFunction = pc::keyboardFunction;

constexpr int startAttribute = 0x07;  // light grey on black

// The current text colour of console output and screen clears.
struct ConsoleState {
    int textAttribute = startAttribute;
};
ConsoleState console = state::registered<ConsoleState>(resetConsole);

// Works on its own copy of the registers and returns it, so results such as AX or the zero flag
// are read from the return value.
pc::CpuRegisters call(uint8_t interrupt, uint8_t function, pc::CpuRegisters r = {}) {
    r.setAh(function);
    pc::machine().interrupt(interrupt, r);
    return r;
}

uint8_t byte(int value) {
    return static_cast<uint8_t>(value & 0xFF);
}

}  // namespace

[[gnu::hot]] std::optional<BiosKey> pollBiosKey() {
    // The test leaves a waiting key in the buffer and sets the zero flag when there is none;
    // reading without it would wait for a key.
    if (call(interruptVector::keyboard, keyboardFunction::testKey).zero) return std::nullopt;
    return call(interruptVector::keyboard, keyboardFunction::readKey).ax;
}

void setCursorPosition(int row, int column) {
    pc::CpuRegisters r;
    r.setBh(0);
    // The BIOS counts from 0, so (1, 1) becomes (0, 0); a row of 0 would wrap to 255.
    r.setDh(byte(row - 1));
    r.setDl(byte(column - 1));
    call(interruptVector::video, videoFunction::setCursorPosition, r);
}

void setCursorShape(int startLine, int endLine) {
    pc::CpuRegisters r;
    // Five bits hold a scan line; the mask keeps out bit 5, which would hide the cursor.
    r.setCh(byte(startLine & 0x1F));
    r.setCl(byte(endLine & 0x1F));
    call(interruptVector::video, videoFunction::setCursorShape, r);
}

void hideCursor() {
    pc::CpuRegisters r;
    r.setCh(0x20);  // start line bit 5: no cursor
    r.setCl(0);
    call(interruptVector::video, videoFunction::setCursorShape, r);
}

void clearScreen() {
    pc::CpuRegisters r;
    r.setAl(0);  // the whole window
    r.setBh(byte(console.textAttribute));
    r.cx = 0x0000;  // row 0, column 0
    r.dx = 0x184F;  // row 24, column 79
    call(interruptVector::video, videoFunction::scrollUp, r);
    // Scrolling does not move the cursor.
    setCursorPosition(1, 1);
}

// Colours as the program counts them: foreground 0-15, plus 16 to blink;
// background 0-7.
void setTextColor(int foreground, int background) {
    // Foreground 31 on background 1 gives 0x80 + 0x10 + 0x0F = 0x9F.
    int blink = (foreground & 0x10) ? 0x80 : 0;
    console.textAttribute = blink | ((background & 0x07) << 4) | (foreground & 0x0F);
}

int textAttribute() {
    return console.textAttribute;
}

void consoleWrite(const std::string& text) {
    for (char c : text) {
        pc::CpuRegisters r;
        r.setAl(static_cast<uint8_t>(c));
        r.setBh(0);
        r.setBl(byte(console.textAttribute));
        call(interruptVector::video, videoFunction::teletype, r);
    }
}

void beep() {
    pc::bios::beep();
}

void resetConsole() {
    console = ConsoleState{};
}

}  // namespace dos
