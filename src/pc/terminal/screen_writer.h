#pragma once
// The bytes that change what a terminal shows, as few as will do: it knows
// where the terminal's cursor stands, which attributes, colours and
// character set are current and how the cursor looks, and sends only what
// changes them. The strings come from the terminal's terminfo description,
// through tputs: padding is never sent as text.

#include <array>
#include <string>
#include <string_view>

namespace pc::terminal {

// How cells are drawn: colours (-1: the terminal's own) and attributes.
struct Look {
    int foreground = -1;  // terminal colour 0-15
    int background = -1;  // terminal colour 0-7
    bool bold = false, underline = false, reverse = false, blink = false;
    bool operator==(const Look&) const = default;
};

// The cursor as the program shows it.
enum class CursorLook { hidden, block, underline };

class ScreenWriter {
  public:
    // Takes the strings of the terminal set up with setupterm.
    void open();

    bool hasColours() const { return !setaf_.empty() && !setab_.empty() && colourCount_ >= 8; }
    int colourCount() const { return colourCount_; }
    bool hasBlink() const { return !blink_.empty(); }
    // The terminal may scroll when its bottom right cell is written.
    bool scrollsAtLastCell() const { return autoMargins_ && !eatsNewline_; }

    // The terminal's size, for the moves (the column after the last one
    // cannot be counted on).
    void setWidth(int width) { width_ = width; }

    // What the terminal shows is unknown from here on (after a hand-over, a
    // stop, a resize): the next moves and looks are sent in full.
    void forget();

    // The screen blank in the terminal's own colours, the cursor at the top left.
    void clearScreen();
    void moveTo(int row, int column);  // 0-based
    // The bytes a move from the cursor's place to row, column would take.
    size_t moveCost(int row, int column) const;
    // Writes one cell's glyph (one column wide) in `look` at the cursor;
    // with `alternate` a byte of the alternate set.
    void put(const Look& look, std::string_view glyph, bool alternate = false);
    void setCursor(CursorLook look);
    // Normal attributes and the terminal's own colours.
    void resetLook();
    // The bell.
    void ringBell();

    // The terminal's alternate (line-drawing) set, where its description
    // has one: the byte that shows VT100 line-drawing character
    // `lineDrawing` ('q' a horizontal line, 'l' a top left corner ...)
    // there, or empty.
    std::string alternateCharacter(char lineDrawing) const;
    // Glyphs are drawn from the alternate set (put with `alternate`): it is
    // enabled on taking the terminal and left on handing it back.
    void useAlternateSet();

    // Where the terminal's cursor stands, when known, and the current look.
    bool positionKnown() const { return row_ >= 0; }
    int row() const { return row_; }
    int column() const { return column_; }
    bool lookKnown() const { return lookKnown_; }
    const Look& look() const { return look_; }

    // What was built since the last call.
    std::string take();

    // What takes the terminal for the program: its alternate screen, where
    // it has one, so that the shell's screen comes back afterwards; the
    // alternate set enabled where it is used.
    std::string takeString() const;
    // What puts the terminal's output side back to normal: attributes and
    // character set, the cursor visible in its normal shape, the normal screen.
    std::string restoreString() const;

  private:
    std::string moveString(int row, int column) const;
    // cup, cub and cuf with their parameters, kept in a table with a slot
    // for each move (a later move may take over an earlier one's): tiparm
    // and tputs would cost more than the clock's tick that asks for them.
    enum class Move { place, back, forward };
    const std::string& moveBytes(Move move, int a, int b = 0) const;
    void setLook(const Look& look);
    void setAlternate(bool alternate);

    std::string cup_, cub1_, cub_, cuf_, civis_, cnorm_, ss_, se_, sgr0_, clear_, bel_;
    std::string setaf_, setab_, bold_, smul_, rev_, blink_;
    std::string smcup_, rmcup_, smacs_, rmacs_, enacs_;
    std::string lineDrawing_;  // acsc pairs of printable bytes; empty: no alternate set
    bool sgr0EndsAlternate_ = false, alternateUsed_ = false;
    std::string foregrounds_[16], backgrounds_[8];
    bool autoMargins_ = false, eatsNewline_ = false;
    int colourCount_ = 0;
    int width_ = 80;

    struct KeptMove {
        Move move = Move::place;
        int a = -1, b = -1;
        std::string bytes;
    };
    mutable std::array<KeptMove, 64> keptMoves_;

    std::string out_;
    int row_ = -1, column_ = -1;
    bool lookKnown_ = false;
    Look look_;
    int cursor_ = -1;     // CursorLook, -1 unknown
    int alternate_ = -1;  // in the alternate set: 1, 0, -1 unknown
};

}  // namespace pc::terminal
