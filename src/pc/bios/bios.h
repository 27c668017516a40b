#pragma once
// The PC BIOS services the program uses: INT 10h video, INT 16h keyboard and
// the INT 33h mouse driver, over the machine's memory and the BIOS data
// area; the speaker.
//
// INT 10h (rows and columns 0-based, page 0 only):
//   01h set cursor shape: CH start line (bit 5 set = hidden), CL end line
//   02h set cursor position: DH row, DL column
//   03h read cursor: DH row, DL column, CH start line, CL end line
//   06h scroll window up: AL lines (0 = clear), BH attribute for new lines,
//       CH,CL top-left and DH,DL bottom-right corner
//   09h write character and attribute at the cursor: AL char, BL attr, CX count;
//       the cursor does not move
//   0Eh teletype output at the cursor: AL char, BL the attribute of the cell
//       written (our BIOS honours it in text mode too, which gives console
//       output in a current colour); CR, LF, BS and BEL (a beep) are obeyed,
//       the screen scrolls at the bottom
//   0Fh video mode: AL mode (3 or 7), AH columns, BH page 0
// INT 16h:
//   00h read key: AX = scan code << 8 | ASCII, waits for one
//   01h test key: ZF set when none waiting, else ZF clear and AX = the key
//       (left in the buffer)
// INT 33h, the mouse driver, is installed only when the host reports the
// mouse (mouse_services.h).
// The key buffer holds 15 keys, as the BIOS's does; a key that finds it full
// is dropped with a beep.
// LPT1 is reached through the printer calls of printer.h, which DOS's PRN
// device uses.

#include <optional>
#include <string>

#include "pc/machine/host.h"
#include "pc/machine/machine.h"

namespace pc::bios {

// `lpt1Sink` is LPT1's sink as TORVA_LPT1 names it (printer.h); nullopt
// reads TORVA_LPT1 from the environment.
void install(Machine& machine, const std::optional<std::string>& lpt1Sink = std::nullopt);
void uninstall();

// The speaker: a short beep (the terminal bell).
void beep();

// The keyboard's interrupt side: a key typed goes to the tail of the buffer.
// A full buffer drops it with a beep and gives false. INT 16h asks the host
// for keys itself whenever the buffer is empty; this is for keys that arrive
// ahead of the program's reading (type-ahead).
bool storeKey(BiosKey key);

}  // namespace pc::bios
