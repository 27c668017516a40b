#pragma once
// How a PC text attribute looks on a terminal: colours in the terminal's
// order, or the monochrome adapter's normal, intense, underline, reverse
// and invisible cells.

#include <cstdint>

namespace pc::terminal {

struct CellStyle {
    int foreground = 7;  // terminal colour 0-15 (8-15 the bright ones)
    int background = 0;  // terminal colour 0-7
    bool bold = false;   // monochrome intense
    bool underline = false;
    bool reverse = false;
    bool invisible = false;  // shown as blank
    bool blink = false;
};

// The terminal colour (ANSI order: 0 black, 1 red, 2 green, 3 yellow,
// 4 blue, 5 magenta, 6 cyan, 7 white, +8 bright) of a PC colour 0-15. PC
// brown (6) is the terminal's dark yellow.
int terminalColour(int pcColour);

// bits 0-3 foreground, 4-6 background, 7 blink.
CellStyle colourStyle(uint8_t attribute);
// The monochrome adapter: 07 normal, 0F intense, 01 underline, 70 reverse,
// 00/08/80/88 invisible, bit 7 blink.
CellStyle monochromeStyle(uint8_t attribute);

}  // namespace pc::terminal
