#pragma once
// The emulated PC's outside world on a real terminal: the host's local
// clock, keys and mouse reports decoded from the terminal's bytes, the
// screen shown through the presenter, the terminal bell, the terminal
// handed to child programs, and the stop at the terminal's suspend
// character (Ctrl-Z), as at SIGTSTP.

#include <chrono>
#include <optional>
#include <string>

#include "pc/machine/clock_reading.h"
#include "pc/machine/host.h"
#include "pc/machine/host_time.h"
#include "pc/terminal/key_decoder.h"
#include "pc/terminal/presenter.h"
#include "pc/terminal/terminal_screen.h"

namespace pc::terminal {

class TerminalHost : public Host {
  public:
    // Takes the terminal over (throws std::runtime_error when it cannot).
    // `programName` goes into the notice of a terminal that is too small.
    TerminalHost(const std::string& programName, bool colour);
    ~TerminalHost() override;

    void attach(Machine& machine) override { machine_ = &machine; }
    void detach(Machine& machine) override;
    HostTime now() override;
    HostTime nowForWait() override;
    std::optional<Input> nextInput(std::chrono::milliseconds wait) override;
    bool mousePresent() override { return screen_.reportsMouse(); }
    void present() override;
    void beep() override;
    void suspend() override;
    void resume() override;

    // The end of the run: the last screen shown, the terminal handed back
    // with the cursor where the program put it.
    void finish();

  private:
    // Brings the terminal up to date and notes where the program has the
    // cursor, for the hand-back.
    void showLastScreen();
    // Reads what the terminal sent, which came at `now`.
    void readInput(std::chrono::milliseconds now);
    // Lets the decoder settle what waited for time (a lone Esc, a paste)
    // once its deadline is due at `now`.
    void settleDue(std::chrono::milliseconds now);
    void takeSignalNews();
    // What the decoder has ready; a stop it asks for is made on the way.
    std::optional<Input> nextDecoded();

    TerminalScreen screen_;
    Presenter presenter_;
    KeyDecoder decoder_;
    Machine* machine_ = nullptr;
    // Where the program left the cursor (0-based), for the hand-back.
    int cursorRow_ = 0, cursorColumn_ = 0;

    // A reading of the clock: the local time it gives, and the time the
    // terminal has run by the readings so far (milliseconds that never go
    // back, for the waits and the decoder's deadlines).
    struct Reading {
        HostTime local;
        std::chrono::milliseconds run{0};
    };
    Reading readClock();

    static constexpr std::chrono::milliseconds busyLookInterval{5};
    std::chrono::milliseconds lastLook_{-1000};
    LocalClock clock_;
    // One reading serves a whole wake (clock_reading.h).
    KeptReading<Reading> reading_;
    ClockReading lastWall_;
    std::chrono::nanoseconds run_{0};
};

}  // namespace pc::terminal
