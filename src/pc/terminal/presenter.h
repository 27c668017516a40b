#pragma once
// Shows the PC's active video memory and its BIOS cursor on the terminal
// through ncurses, which sends only the cells that changed. Work is skipped
// entirely while video memory and the cursor stay as they were last shown.

#include <array>
#include <cstdint>
#include <string>

#include "pc/machine/machine.h"

namespace pc::terminal {

class Presenter {
  public:
    // After the ncurses screen exists: colours (when `colour`), glyphs.
    // `programName` begins the notice shown while the terminal is too small.
    void open(bool colour, bool unicode, std::string programName);

    // Brings the terminal up to date with `machine`; flushes to the terminal.
    void draw(const Machine& machine);
    // The next draw repaints every cell (after a resize or a child program).
    void invalidate() { valid_ = false; }
    // The terminal is smaller than 80 x 25: only a notice shows.
    bool tooSmall() const;

    // The BIOS cursor as 0-based row and column, for the end of the run.
    static int cursorRow(const Machine& machine);
    static int cursorColumn(const Machine& machine);

  private:
    void drawCell(int row, int column, uint8_t code, uint8_t attribute, bool monochrome);
    void drawCursor(const Machine& machine);
    void showNotice();
    short pairFor(int foreground, int background) const;

    bool colour_ = false;
    bool sixteenColours_ = false;
    bool blinks_ = false;
    std::array<wchar_t, 256> glyphs_{};
    std::string programName_;

    bool valid_ = false;
    bool noticeShown_ = false;
    int noticeColumns_ = 0, noticeLines_ = 0;
    std::array<uint8_t, layout::videoBytes> shown_{};
    uint64_t generation_ = 0;
    uint16_t cursorPosition_ = 0, cursorShape_ = 0;
    int visibility_ = -1;
};

}  // namespace pc::terminal
