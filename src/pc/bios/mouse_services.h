#pragma once
// INT 33h: a mouse driver of two buttons and a wheel over the host's mouse
// reports, as DOS programs used one.
//
//   00h reset: AX = FFFFh (installed), BX = 2 (buttons); the position goes
//       to the middle of the screen, the buttons up, every count to 0
//   01h, 02h show and hide the mouse cursor: nothing (the terminal draws none)
//   03h position and buttons: BL the buttons held (bit 0 left, bit 1 right),
//       CX x, DX y; BH the wheel's steps since the last 03h, signed, positive
//       towards the user (down), as drivers with a wheel give it
//   05h press data of button BX (0 left, 1 right): AX the buttons held,
//       BX its presses since the last 05h for it, CX, DX where the last was
//   06h release data, the same for releases
//   11h wheel support: AX = 574Dh, CX = 1 (a wheel)
//
// Positions are 8 units per column and 8 per row, the top left cell at
// 0, 0. The host's reports reach the driver through the keyboard's test
// (keyboard_services.h), in their turn between the keys, as a real driver
// takes them from its interrupt. A call that hands the program a press, a
// release or a wheel step counts as work (idle detection): the program
// answers it, and its next key test must not wait.

#include "pc/machine/machine.h"

namespace pc::bios {

// The driver as after a reset.
void initMouseDriver();

// A report of the host's mouse, taken into the driver's state.
void takeMouseReport(const MouseEvent& report);

void mouseService(Machine& machine, CpuRegisters& r);

}  // namespace pc::bios
