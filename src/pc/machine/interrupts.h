#pragma once
// The PC's interrupt vectors by number, and the functions of the BIOS's
// video (INT 10h) and keyboard (INT 16h) services by the number in AH: for
// the BIOS and DOS that answer them and the program that calls them. The
// mouse driver's functions are in mouse_codes.h, DOS's in dos_codes.h.

#include <cstdint>

namespace pc {

namespace interruptVector {

inline constexpr uint8_t video = 0x10;          // the BIOS video services (videoFunction)
inline constexpr uint8_t keyboard = 0x16;       // the BIOS keyboard services (keyboardFunction)
inline constexpr uint8_t timerTick = 0x1C;      // called on every tick of the timer, 18.2 a second
inline constexpr uint8_t terminate = 0x20;      // DOS's program end, the first bytes of every PSP
inline constexpr uint8_t dos = 0x21;            // DOS (dosFunction)
inline constexpr uint8_t criticalError = 0x24;  // DOS's critical-error handler
inline constexpr uint8_t mouse = 0x33;          // the mouse driver (mouseFunction)

}  // namespace interruptVector

// INT 10h functions, by the number in AH.
namespace videoFunction {

inline constexpr uint8_t setCursorShape = 0x01;     // CH start line (bit 5: none), CL end line
inline constexpr uint8_t setCursorPosition = 0x02;  // BH page, DH row, DL column (from 0)
inline constexpr uint8_t readCursor = 0x03;         // DH row, DL column, CX the shape
inline constexpr uint8_t scrollUp = 0x06;  // AL lines (0: clear), BH attribute, CX-DX the window
inline constexpr uint8_t writeCharacter =
    0x09;                                  // AL character, BL attribute, CX times; the cursor stays
inline constexpr uint8_t teletype = 0x0E;  // AL character written, the cursor moved on
inline constexpr uint8_t getVideoMode = 0x0F;  // AL the mode (videoMode), AH the columns

}  // namespace videoFunction

// The text modes INT 10h 0Fh reports in AL.
namespace videoMode {

inline constexpr uint8_t colorText = 3;       // 80 x 25 colour
inline constexpr uint8_t monochromeText = 7;  // 80 x 25 on the monochrome adapter

}  // namespace videoMode

// INT 16h functions, by the number in AH.
namespace keyboardFunction {

inline constexpr uint8_t readKey = 0x00;  // AX the key word, waiting for one
inline constexpr uint8_t testKey =
    0x01;  // ZF set: no key; else AX the key word, left in the buffer

}  // namespace keyboardFunction

}  // namespace pc
