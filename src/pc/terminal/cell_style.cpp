/*
 * Turns an attribute byte into a cell style, either by splitting it into two colours or by
 * matching the monochrome adapter's few special patterns.
 */
#include "pc/terminal/cell_style.h"

namespace pc::terminal {

int terminalColour(int pcColour) {
    // PC order black, blue, green, cyan, red, magenta, brown, grey.
    static constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    // Bit 3 means bright in both orders, so only the low three bits are looked up: 9 gives 4 + 8 =
    // 12.
    return ansi[pcColour & 7] + (pcColour & 8);
}

[[gnu::hot]] CellStyle colourStyle(uint8_t attribute) {
    CellStyle s;
    s.foreground = terminalColour(attribute & 0x0F);
    s.background = terminalColour((attribute >> 4) & 0x07);
    s.blink = (attribute & 0x80) != 0;
    return s;
}

CellStyle monochromeStyle(uint8_t attribute) {
    CellStyle s;
    // Bits 3 and 7 are masked out, so 08, 80 and 88 match 00, and 78 is reverse without bold.
    switch (attribute & 0x77) {
        case 0x00:
            s.invisible = true;
            return s;
        case 0x70:
            s.reverse = true;
            s.blink = (attribute & 0x80) != 0;
            return s;
        case 0x01:
            s.underline = true;
            break;
        default:
            break;
    }
    s.bold = (attribute & 0x08) != 0;
    s.blink = (attribute & 0x80) != 0;
    return s;
}

}  // namespace pc::terminal
