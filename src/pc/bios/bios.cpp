/*
 * Connects the BIOS services to one machine and remembers it for calls that come without one, the
 * beep and typed keys. Installing sets up the printer and the key buffer, then enters the handlers
 * in the machine's interrupt vectors; uninstalling clears the vectors and ends a print job left
 * running.
 */
#include "pc/bios/bios.h"

#include "pc/bios/bios_machine.h"
#include "pc/bios/keyboard_services.h"
#include "pc/bios/mouse_services.h"
#include "pc/bios/printer.h"
#include "pc/bios/video_services.h"
#include "pc/machine/interrupts.h"

namespace pc::bios {

namespace {

// Not owned: the machine must stay alive until uninstall, which still writes to its vectors.
Machine* current = nullptr;

}  // namespace

Machine* installedMachine() {
    return current;
}

void install(Machine& machine, const std::optional<std::string>& lpt1Sink) {
    current = &machine;
    setUpPrinter(lpt1Sink);
    initKeyboardBuffer(machine);
    machine.setService(interruptVector::video, videoService);
    machine.setService(interruptVector::keyboard, keyboardService);
    // Without a mouse there is no driver, as on a PC without one: the vector stays empty.
    initMouseDriver();
    if (machine.host().mousePresent()) machine.setService(interruptVector::mouse, mouseService);
}

void uninstall() {
    if (current) {
        current->setVector(interruptVector::video, nullptr);
        current->setVector(interruptVector::keyboard, nullptr);
        current->setVector(interruptVector::mouse, nullptr);
    }
    resetPrinter();
    current = nullptr;
}

void beep() {
    if (current) current->host().beep();
}

bool storeKey(BiosKey key) {
    // With no machine installed the key is dropped without a beep.
    if (!current) return false;
    if (putKey(*current, key)) return true;
    current->host().beep();
    return false;
}

}  // namespace pc::bios
