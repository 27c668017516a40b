#include "pc/terminal/presenter.h"

#include <curses.h>
#include <term.h>

#include <cwchar>
#include <string>

#include "pc/machine/cp437.h"
#include "pc/terminal/cell_style.h"

namespace pc::terminal {

namespace {

constexpr int screenRows = 25;
constexpr int screenColumns = 80;

// Stand-ins for terminals that cannot show the PC's glyphs.
wchar_t asciiGlyph(uint8_t code) {
    if (code >= 0x20 && code < 0x7F) return code;
    if (code == 179 || code == 186) return L'|';
    if (code == 196 || code == 205) return L'-';
    if (code >= 180 && code <= 218) return L'+';
    if ((code >= 176 && code <= 178) || (code >= 219 && code <= 223) || code == 254) return L'#';
    if (code == 0 || code == 255) return L' ';
    return L'?';
}

}  // namespace

void Presenter::open(bool colour, bool unicode, std::string programName) {
    programName_ = std::move(programName);
    for (int code = 0; code < 256; ++code) {
        auto glyph = static_cast<wchar_t>(cp437Glyph(static_cast<uint8_t>(code)));
        bool showable = unicode && wcwidth(glyph) == 1;
        glyphs_[code] = showable ? glyph : asciiGlyph(static_cast<uint8_t>(code));
    }
    const char* blink = tigetstr("blink");
    blinks_ = blink != nullptr && blink != reinterpret_cast<char*>(-1);
    colour_ = colour && has_colors() && start_color() == OK;
    if (colour_) {
        sixteenColours_ = COLORS >= 16 && COLOR_PAIRS > 16 * 8;
        if (sixteenColours_) {
            // Every cell names its pair; pair 0 stays the terminal's own
            // colours, so that the reset ncurses sends after each update is short.
            use_default_colors();
            for (int bg = 0; bg < 8; ++bg)
                for (int fg = 0; fg < 16; ++fg)
                    init_pair(static_cast<short>(1 + bg * 16 + fg), static_cast<short>(fg),
                              static_cast<short>(bg));
        } else {
            // 64 pairs: pair 0 is grey on black, so (7, 0) needs no pair of its own.
            assume_default_colors(COLOR_WHITE, COLOR_BLACK);
            for (int bg = 0; bg < 8; ++bg)
                for (int fg = 0; fg < 8; ++fg)
                    if (bg * 8 + (7 - fg) > 0)
                        init_pair(static_cast<short>(bg * 8 + (7 - fg)), static_cast<short>(fg),
                                  static_cast<short>(bg));
        }
    }
    valid_ = false;
}

short Presenter::pairFor(int foreground, int background) const {
    if (sixteenColours_) return static_cast<short>(1 + background * 16 + foreground);
    return static_cast<short>(background * 8 + (7 - (foreground & 7)));
}

bool Presenter::tooSmall() const {
    return LINES < screenRows || COLS < screenColumns;
}

int Presenter::cursorRow(const Machine& machine) {
    return machine.peekByte(layout::biosDataSegment, layout::cursorPositionWord + 1);
}

int Presenter::cursorColumn(const Machine& machine) {
    return machine.peekByte(layout::biosDataSegment, layout::cursorPositionWord);
}

void Presenter::showNotice() {
    erase();
    curs_set(0);
    visibility_ = 0;
    std::string text = programName_ + ": needs a terminal of 80 x 25; this one is " +
                       std::to_string(COLS) + " x " + std::to_string(LINES);
    mvaddnstr(0, 0, text.c_str(), COLS);
    refresh();
    noticeColumns_ = COLS;
    noticeLines_ = LINES;
    noticeShown_ = true;
    valid_ = false;
}

void Presenter::draw(const Machine& machine) {
    if (tooSmall()) {
        if (!noticeShown_ || noticeColumns_ != COLS || noticeLines_ != LINES) showNotice();
        return;
    }
    if (noticeShown_) {
        erase();
        noticeShown_ = false;
        valid_ = false;
    }
    uint16_t position = machine.peekWord(layout::biosDataSegment, layout::cursorPositionWord);
    uint16_t shape = machine.peekWord(layout::biosDataSegment, layout::cursorShapeWord);
    if (valid_ && generation_ == machine.videoGeneration() && position == cursorPosition_ &&
        shape == cursorShape_)
        return;

    const uint8_t* video = machine.videoMemory();
    bool monochrome = machine.monochrome();
    for (int i = 0; i < screenRows * screenColumns; ++i) {
        uint8_t code = video[2 * i], attribute = video[2 * i + 1];
        if (valid_ && shown_[2 * i] == code && shown_[2 * i + 1] == attribute) continue;
        drawCell(i / screenColumns, i % screenColumns, code, attribute, monochrome);
        shown_[2 * i] = code;
        shown_[2 * i + 1] = attribute;
    }
    valid_ = true;
    generation_ = machine.videoGeneration();
    cursorPosition_ = position;
    cursorShape_ = shape;
    drawCursor(machine);
    refresh();
}

void Presenter::drawCell(int row, int column, uint8_t code, uint8_t attribute, bool monochrome) {
    CellStyle style = monochrome || !colour_ ? monochromeStyle(attribute) : colourStyle(attribute);
    wchar_t text[2] = {style.invisible ? L' ' : glyphs_[code], L'\0'};
    attr_t attrs = A_NORMAL;
    if (style.bold) attrs |= A_BOLD;
    if (style.underline) attrs |= A_UNDERLINE;
    if (style.reverse) attrs |= A_REVERSE;
    if (style.blink && blinks_) attrs |= A_BLINK;
    short pair = 0;
    if (colour_ && !monochrome) {
        int fg = style.foreground;
        if (!sixteenColours_ && fg >= 8) attrs |= A_BOLD;
        pair = pairFor(fg, style.background);
    }
    cchar_t cell;
    setcchar(&cell, text, attrs, pair, nullptr);
    mvadd_wch(row, column, &cell);
}

void Presenter::drawCursor(const Machine& machine) {
    int row = cursorRow(machine), column = cursorColumn(machine);
    uint8_t start = static_cast<uint8_t>(cursorShape_ >> 8);
    bool hidden = (start & 0x20) != 0 || row >= screenRows || column >= screenColumns;
    // Hidden; a block (start line 0) very visible; lower lines the normal cursor.
    int visibility = hidden ? 0 : (start & 0x1F) == 0 ? 2 : 1;
    if (visibility != visibility_) {
        // Not every terminal has a very visible cursor: the normal one then.
        if (curs_set(visibility) == ERR && visibility == 2) curs_set(1);
        visibility_ = visibility;
    }
    if (!hidden) move(row, column);
}

}  // namespace pc::terminal
