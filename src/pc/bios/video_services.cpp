#include "pc/bios/video_services.h"

#include <algorithm>

#include "pc/bios/bios.h"
#include "pc/machine/interrupts.h"

namespace pc::bios {

namespace {

constexpr int rows = 25;
constexpr int columns = 80;

// The control characters the teletype acts on.
constexpr uint8_t bell = 0x07, backspace = 0x08, lineFeed = 0x0A, carriageReturn = 0x0D;

struct Position {
    int row, column;  // 0-based, as the BIOS counts
};

Position cursorOf(Machine& m) {
    uint16_t word = m.peekWord(layout::biosDataSegment, layout::cursorPositionWord);
    return {word >> 8, word & 0xFF};
}

// The cursor word in the data area. A change of the cursor changes what the
// screen shows, so it counts as work: the next key test does not wait
// before the screen is brought up to date.
void setCursorWord(Machine& m, uint16_t offset, uint16_t value) {
    if (m.peekWord(layout::biosDataSegment, offset) == value) return;
    m.pokeWord(layout::biosDataSegment, offset, value);
    m.noteWork();
}

void placeCursor(Machine& m, Position p) {
    setCursorWord(m, layout::cursorPositionWord, static_cast<uint16_t>((p.row << 8) | p.column));
}

uint16_t cellOffset(int row, int column) {
    return static_cast<uint16_t>((row * columns + column) * 2);
}

void putCell(Machine& m, int row, int column, uint8_t character, uint8_t attribute) {
    m.pokeWord(m.videoSegment(), cellOffset(row, column),
               static_cast<uint16_t>((attribute << 8) | character));
}

// Moves the window's rows up by `lines` and blanks the rows freed at its
// bottom in `attribute`; 0 lines, or as many as the window has, blank it all.
void scrollUp(Machine& m, int lines, uint8_t attribute, int top, int left, int bottom, int right) {
    bottom = std::min(bottom, rows - 1);
    right = std::min(right, columns - 1);
    if (top > bottom || left > right) return;
    int height = bottom - top + 1;
    if (lines == 0 || lines > height) lines = height;
    uint16_t segment = m.videoSegment();
    // A row of the window at a time, in one write each.
    const size_t width = static_cast<size_t>(right - left + 1) * 2;
    for (int row = top; row <= bottom - lines; ++row)
        m.writeBytes(segment, cellOffset(row, left),
                     m.readBytes(segment, cellOffset(row + lines, left), width));
    std::string blank;
    for (int column = left; column <= right; ++column) {
        blank.push_back(' ');
        blank.push_back(static_cast<char>(attribute));
    }
    for (int row = bottom - lines + 1; row <= bottom; ++row)
        m.writeBytes(segment, cellOffset(row, left), blank);
}

// Teletype: control characters act, others are written and the cursor moves
// on, wrapping at the end of a row and scrolling at the bottom of the screen.
void teletype(Machine& m, uint8_t character, uint8_t attribute) {
    Position p = cursorOf(m);
    p.row = std::min(p.row, rows - 1);
    p.column = std::min(p.column, columns - 1);
    switch (character) {
        case bell:
            beep();
            return;
        case backspace:
            if (p.column > 0) --p.column;
            break;
        case lineFeed:
            ++p.row;
            break;
        case carriageReturn:
            p.column = 0;
            break;
        default:
            putCell(m, p.row, p.column, character, attribute);
            if (++p.column == columns) {
                p.column = 0;
                ++p.row;
            }
            break;
    }
    if (p.row == rows) {
        scrollUp(m, 1, attribute, 0, 0, rows - 1, columns - 1);
        p.row = rows - 1;
    }
    placeCursor(m, p);
}

}  // namespace

void videoService(Machine& machine, CpuRegisters& r) {
    switch (r.ah()) {
        case videoFunction::setCursorShape:
            setCursorWord(machine, layout::cursorShapeWord,
                          static_cast<uint16_t>((r.ch() << 8) | r.cl()));
            break;
        case videoFunction::setCursorPosition:
            placeCursor(machine, {r.dh(), r.dl()});
            break;
        case videoFunction::readCursor: {  // position and shape
            uint16_t shape = machine.peekWord(layout::biosDataSegment, layout::cursorShapeWord);
            Position p = cursorOf(machine);
            r.setDh(static_cast<uint8_t>(p.row));
            r.setDl(static_cast<uint8_t>(p.column));
            r.cx = shape;
            break;
        }
        case videoFunction::scrollUp:
            scrollUp(machine, r.al(), r.bh(), r.ch(), r.cl(), r.dh(), r.dl());
            break;
        case videoFunction::writeCharacter: {
            Position p = cursorOf(machine);
            if (p.row >= rows || p.column >= columns) break;
            int first = p.row * columns + p.column;
            int last = std::min(first + static_cast<int>(r.cx), rows * columns);
            for (int cell = first; cell < last; ++cell)
                putCell(machine, cell / columns, cell % columns, r.al(), r.bl());
            break;
        }
        case videoFunction::teletype:
            teletype(machine, r.al(), r.bl());
            break;
        case videoFunction::getVideoMode:
            r.setAl(machine.peekByte(layout::biosDataSegment, layout::videoModeByte));
            r.setAh(machine.peekByte(layout::biosDataSegment, layout::videoColumnsWord));
            r.setBh(0);
            break;
        default:
            break;
    }
}

}  // namespace pc::bios
