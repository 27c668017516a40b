#pragma once
// Owning the terminal: its description (terminfo) set up, its line in raw
// mode (no echo, no signal keys, no flow control), metaSendsEscape under
// xterm, the mouse reported where the terminal can report it; the bytes
// that draw on it; and handing it back in its normal mode, the signal
// handlers ready to do the same at any moment. The screen stays
// the normal one (never the alternate screen), so what the program last
// showed stays when it ends.

#include <termios.h>

#include <string>
#include <string_view>

namespace pc::terminal {

struct TerminalSize {
    int height = 25, width = 80;
};

class TerminalScreen {
  public:
    TerminalScreen() = default;
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;
    ~TerminalScreen();

    // Sets up the terminal's description (throws std::runtime_error when
    // there is none); the line stays as it is.
    void open();
    // Raw mode from here on. `restoreBytes` put the output side back to
    // normal; the signal handlers send them on an ending signal.
    void takeOver(const std::string& restoreBytes);

    // Sends `bytes` to the terminal; gives up silently when it is gone.
    void write(std::string_view bytes) const;
    TerminalSize size() const;

    // Normal mode for a child program or a stop; the caller has put the
    // output side back to normal first.
    void suspend();
    // Raw mode again after a child program; the caller repaints.
    void resume();
    // The end of the run: normal mode, the description let go.
    void close();

    bool isOpen() const { return open_; }
    bool suspended() const { return suspended_; }
    // The locale writes UTF-8, so every glyph can be shown.
    bool unicode() const { return unicode_; }
    // The terminal reports the mouse while the program has it: its
    // description names a mouse (kmous) or it is an xterm, and TORVA_MOUSE
    // is not 0. Presses and releases only (mode 1000, never motion), with
    // SGR places (mode 1006); off again wherever the line goes back to normal.
    bool reportsMouse() const { return mouse_; }

  private:
    void setRaw() const;
    // The terminal's input modes the program needs: bracketed paste, under
    // xterm metaSendsEscape, and the mouse's reports where it has them.
    void takeKeys() const;
    void handBack() const;

    termios normalModes_{};
    termios rawModes_{};
    bool open_ = false;
    bool ownsLine_ = false;
    bool xterm_ = false;
    bool mouse_ = false;
    bool unicode_ = false;
    bool suspended_ = false;
};

}  // namespace pc::terminal
