#pragma once
// Shows the PC's active video memory and its BIOS cursor on the terminal.
// It keeps what the terminal shows and sends only the cells that changed,
// a colour or attribute only where it differs from the terminal's current
// one, the cursor only where it moved or changed its look. Only the stretch
// of video memory the machine says was written since the last draw is
// compared (a clock's tick: its eight cells); work is skipped entirely
// while video memory and the cursor stay as they were last shown.

#include <array>
#include <cstdint>
#include <string>

#include "pc/machine/machine.h"
#include "pc/terminal/screen_writer.h"
#include "pc/terminal/terminal_glyphs.h"
#include "pc/terminal/terminal_screen.h"

namespace pc::terminal {

class Presenter {
  public:
    // After the terminal's description is set up: colours (when `colour`),
    // glyphs. `programName` begins the notice shown while the terminal is
    // too small. Draws on `screen`.
    void open(TerminalScreen& screen, bool colour, std::string programName);

    // Brings the terminal up to date with `machine`, taking its video change.
    void draw(Machine& machine);
    // The next draw repaints every cell: the terminal's contents are not
    // what was sent (after a resize, a child program or a stop).
    void invalidate();
    // The terminal's size changed.
    void followSize();
    // The terminal is smaller than 80 x 25: only a notice shows.
    bool tooSmall() const;

    void ringBell();
    // What takes the terminal (its alternate screen ...), and what puts its
    // output side back to normal.
    std::string takeString() const { return writer_.takeString(); }
    std::string restoreString() const { return writer_.restoreString(); }
    // Hands the terminal's output side back: normal attributes, the normal
    // cursor at row, column (0-based). Whatever comes next is not known.
    void handBack(int row, int column);

    // The BIOS cursor as 0-based row and column.
    static int cursorRow(const Machine& machine);
    static int cursorColumn(const Machine& machine);

  private:
    Look lookOf(uint8_t attribute, bool monochrome) const;
    const Glyph& glyphOf(uint8_t code, uint8_t attribute, bool monochrome) const;
    void drawCells(const Machine& machine, Machine::VideoChange change);
    void drawCursor(const Machine& machine);
    void showNotice();
    void send();

    TerminalScreen* screen_ = nullptr;
    ScreenWriter writer_;
    TerminalSize size_;
    bool colour_ = false;
    bool sixteenColours_ = false;
    bool blinks_ = false;
    GlyphTable glyphs_{};
    std::string programName_;

    bool valid_ = false;
    bool noticeShown_ = false;
    TerminalSize noticeSize_;
    std::array<uint8_t, layout::videoBytes> shown_{};
    uint64_t generation_ = 0;
    uint16_t cursorPosition_ = 0, cursorShape_ = 0;
};

}  // namespace pc::terminal
