#pragma once
// Owning the terminal: ncurses on standard output in raw mode, on the normal
// screen (not the alternate one, so what the program last showed stays
// when it ends), metaSendsEscape under xterm; and handing it back in its
// normal mode with the normal cursor, the cursor where the program put it.

#include <termios.h>

#include <string>

struct screen;

namespace pc::terminal {

class TerminalScreen {
  public:
    TerminalScreen() = default;
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;
    ~TerminalScreen();

    // Throws std::runtime_error when ncurses cannot take the terminal.
    void open();
    // Normal mode for a child program, the cursor at row, column (0-based).
    void suspend(int row, int column);
    // Raw mode again after a child program; the caller repaints.
    void resume();
    // The end of the run: normal mode, the normal cursor at row, column.
    void close(int row, int column);

    bool isOpen() const { return screen_ != nullptr; }
    bool suspended() const { return suspended_; }
    // The locale writes UTF-8, so every glyph can be shown.
    bool unicode() const { return unicode_; }

  private:
    void stayOnNormalScreen();
    void handBack(int row, int column);
    void writeRaw(const std::string& bytes) const;

    screen* screen_ = nullptr;
    termios normalModes_{};
    bool xterm_ = false;
    bool unicode_ = false;
    bool suspended_ = false;
};

}  // namespace pc::terminal
