#include "pc/terminal/presenter.h"

#include <langinfo.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "pc/terminal/cell_style.h"

namespace pc::terminal {

namespace {

constexpr int screenRows = 25;
constexpr int screenColumns = 80;
// Unchanged cells between two changed ones in a row are sent again, rather
// than moved over, when that is shorter; never more than these.
constexpr int longestGap = 4;

const Glyph blankGlyph{" "};

}  // namespace

void Presenter::open(TerminalScreen& screen, bool colour, std::string programName) {
    screen_ = &screen;
    programName_ = std::move(programName);
    writer_.open();
    fillGlyphTable(glyphs_, nl_langinfo(CODESET),
                   [this](char line) { return writer_.alternateCharacter(line); });
    for (const Glyph& glyph : glyphs_)
        if (glyph.alternate) writer_.useAlternateSet();
    blinks_ = writer_.hasBlink();
    colour_ = colour && writer_.hasColours();
    sixteenColours_ = colour_ && writer_.colourCount() >= 16;
    followSize();
}

void Presenter::invalidate() {
    valid_ = false;
    writer_.forget();
}

void Presenter::followSize() {
    size_ = screen_->size();
    writer_.setWidth(size_.width);
    invalidate();
}

[[gnu::hot]] bool Presenter::tooSmall() const {
    return size_.height < screenRows || size_.width < screenColumns;
}

int Presenter::cursorRow(const Machine& machine) {
    return machine.peekByte(layout::biosDataSegment, layout::cursorPositionWord + 1);
}

int Presenter::cursorColumn(const Machine& machine) {
    return machine.peekByte(layout::biosDataSegment, layout::cursorPositionWord);
}

[[gnu::hot]] void Presenter::send() {
    std::string bytes = writer_.take();
    if (!bytes.empty()) screen_->write(bytes);
}

void Presenter::ringBell() {
    writer_.ringBell();
    send();
}

void Presenter::handBack(int row, int column) {
    writer_.moveTo(row, column);
    std::string bytes = writer_.take() + writer_.restoreString();
    screen_->write(bytes);
    invalidate();
}

void Presenter::showNotice() {
    writer_.setCursor(CursorLook::hidden);
    writer_.clearScreen();
    std::string text = programName_ + ": needs a terminal of 80 x 25; this one is " +
                       std::to_string(size_.width) + " x " + std::to_string(size_.height);
    text.resize(std::min(text.size(), static_cast<size_t>(size_.width)));
    for (char c : text) writer_.put(Look{}, std::string(1, c));
    send();
    noticeSize_ = size_;
    noticeShown_ = true;
    valid_ = false;
}

Look Presenter::lookOf(uint8_t attribute, bool monochrome) const {
    Look look;
    if (monochrome || !colour_) {
        CellStyle s = monochromeStyle(attribute);
        look.bold = s.bold;
        look.underline = s.underline;
        look.reverse = s.reverse;
        look.blink = s.blink && blinks_;
        return look;
    }
    CellStyle s = colourStyle(attribute);
    look.foreground = s.foreground;
    look.background = s.background;
    if (!sixteenColours_ && look.foreground >= 8) {
        look.bold = true;
        look.foreground &= 7;
    }
    look.blink = s.blink && blinks_;
    return look;
}

const Glyph& Presenter::glyphOf(uint8_t code, uint8_t attribute, bool monochrome) const {
    if ((monochrome || !colour_) && monochromeStyle(attribute).invisible) return blankGlyph;
    return glyphs_[code];
}

[[gnu::hot]] void Presenter::draw(Machine& machine) {
    if (tooSmall()) {
        if (!noticeShown_ || noticeSize_.width != size_.width || noticeSize_.height != size_.height)
            showNotice();
        return;
    }
    if (noticeShown_) {
        noticeShown_ = false;
        valid_ = false;
    }
    uint16_t position = machine.peekWord(layout::biosDataSegment, layout::cursorPositionWord);
    uint16_t shape = machine.peekWord(layout::biosDataSegment, layout::cursorShapeWord);
    if (valid_ && generation_ == machine.videoGeneration() && position == cursorPosition_ &&
        shape == cursorShape_)
        return;
    drawCells(machine, machine.takeVideoChange());
    valid_ = true;
    generation_ = machine.videoGeneration();
    cursorPosition_ = position;
    cursorShape_ = shape;
    drawCursor(machine);
    send();
}

[[gnu::hot]] void Presenter::drawCells(const Machine& machine, Machine::VideoChange change) {
    const uint8_t* video = machine.videoMemory();
    bool monochrome = machine.monochrome();
    bool repaint = !valid_;
    // The cells written since the last draw; a repaint takes them all.
    int first = change.first / 2, end = (change.end + 1) / 2;
    if (repaint) {
        first = 0;
        end = screenRows * screenColumns;
        writer_.clearScreen();
        // Cleared cells show blanks in the terminal's own colours.
        for (int i = 0; i < screenRows * screenColumns; ++i) {
            shown_[2 * i] = ' ';
            shown_[2 * i + 1] = 0x07;
        }
    }
    // A blank cleared cell is right only where a blank in normal attributes
    // looks like one: on the monochrome screen.
    bool blanksMatch = monochrome || !colour_;
    // The bottom right cell would scroll a terminal of exactly that size.
    bool skipLastCell =
        writer_.scrollsAtLastCell() && size_.height == screenRows && size_.width == screenColumns;
    for (int i = first; i < end; ++i) {
        // The written part of a row, as it was shown, is passed over whole
        // (a text written again unchanged, a row between two changes).
        if (!repaint && (i == first || i % screenColumns == 0)) {
            int rowEnd = std::min(end, (i / screenColumns + 1) * screenColumns);
            if (std::memcmp(video + 2 * i, shown_.data() + 2 * i, 2 * (rowEnd - i)) == 0) {
                i = rowEnd - 1;
                continue;
            }
        }
        uint8_t code = video[2 * i], attribute = video[2 * i + 1];
        bool same = shown_[2 * i] == code && shown_[2 * i + 1] == attribute;
        if (same && (!repaint || blanksMatch)) continue;
        int row = i / screenColumns, column = i % screenColumns;
        if (skipLastCell && row == screenRows - 1 && column == screenColumns - 1) continue;
        Look look = lookOf(attribute, monochrome);
        // Unchanged cells just before this one, in the look the terminal
        // has now, cost their glyphs when written again: cheaper than a move?
        if (writer_.positionKnown() && writer_.row() == row && writer_.column() < column &&
            column - writer_.column() <= longestGap) {
            size_t gapBytes = 0;
            bool fits = true;
            const bool gapAlternate = glyphOf(code, attribute, monochrome).alternate;
            for (int c = writer_.column(); c < column && fits; ++c) {
                int k = row * screenColumns + c;
                fits = lookOf(shown_[2 * k + 1], monochrome) == writer_.look();
                const Glyph& glyph = glyphOf(shown_[2 * k], shown_[2 * k + 1], monochrome);
                // A change of character set on the way costs more than any move.
                fits = fits && glyph.alternate == gapAlternate;
                gapBytes += glyph.bytes.size();
            }
            if (fits && writer_.lookKnown() && gapBytes <= writer_.moveCost(row, column)) {
                for (int c = writer_.column(); c < column; ++c) {
                    int k = row * screenColumns + c;
                    const Glyph& glyph = glyphOf(shown_[2 * k], shown_[2 * k + 1], monochrome);
                    writer_.put(writer_.look(), glyph.bytes, glyph.alternate);
                }
            }
        }
        writer_.moveTo(row, column);
        const Glyph& glyph = glyphOf(code, attribute, monochrome);
        writer_.put(look, glyph.bytes, glyph.alternate);
        shown_[2 * i] = code;
        shown_[2 * i + 1] = attribute;
    }
}

void Presenter::drawCursor(const Machine& machine) {
    int row = cursorRow(machine), column = cursorColumn(machine);
    uint8_t start = static_cast<uint8_t>(cursorShape_ >> 8);
    bool hidden = (start & 0x20) != 0 || row >= screenRows || column >= screenColumns;
    if (hidden) {
        writer_.setCursor(CursorLook::hidden);
        return;
    }
    // From line 0 a block; starting lower, the lower lines of the cell.
    writer_.moveTo(row, column);
    writer_.setCursor((start & 0x1F) == 0 ? CursorLook::block : CursorLook::underline);
}

}  // namespace pc::terminal
