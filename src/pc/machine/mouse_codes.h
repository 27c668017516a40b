#pragma once
// The mouse driver's numbers by name, for the BIOS that answers INT 33h
// (interruptVector::mouse, interrupts.h) and the program that calls it: the
// function numbers (AX) and what they give.
// Positions are in the units DOS programs expect of a text screen: 8 per
// column and 8 per row, the top left cell at 0, 0.

#include <cstdint>

namespace pc {

// INT 33h functions, by the number in AX.
namespace mouseFunction {

inline constexpr uint16_t reset = 0x00;         // AX = FFFFh installed, BX buttons
inline constexpr uint16_t showCursor = 0x01;    // nothing: the terminal draws no mouse cursor
inline constexpr uint16_t hideCursor = 0x02;    // nothing, as 01h
inline constexpr uint16_t position = 0x03;      // BL buttons, CX x, DX y; BH wheel steps
inline constexpr uint16_t pressData = 0x05;     // BX button -> AX buttons, BX presses, CX, DX
inline constexpr uint16_t releaseData = 0x06;   // BX button -> AX buttons, BX releases, CX, DX
inline constexpr uint16_t wheelSupport = 0x11;  // AX = 574Dh, CX bit 0: a wheel

}  // namespace mouseFunction

namespace mouse {

inline constexpr uint16_t installed = 0xFFFF;  // AX after a reset when a driver is there
inline constexpr uint16_t buttonCount = 2;
inline constexpr uint16_t wheelApi = 0x574D;  // "WM", AX after 11h
inline constexpr int unitsPerCell = 8;
// The buttons in the state word (BL of 03h, AX of 05h and 06h) and as the
// button number of 05h and 06h.
inline constexpr uint16_t leftDown = 0x01, rightDown = 0x02;
inline constexpr uint16_t leftButton = 0, rightButton = 1;

}  // namespace mouse

}  // namespace pc
