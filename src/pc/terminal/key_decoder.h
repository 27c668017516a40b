#pragma once
// Turns the bytes a terminal sends into BIOS keys (scan code and ASCII).
//
// The key sequences come from tables (key_forms.h): every terminal
// family's forms are known, the terminal's own family wins where two
// families send the same bytes for different keys, and the terminal's own
// key strings (from terminfo) win over both. Other sequences are only
// delimited by their grammar (CSI params intermediates final, SS3 final),
// and a complete but unknown one is dropped whole, as are the terminal's
// strings (ESC ] ... BEL or ESC \\, ESC P ..., ESC _ ...). The reports of
// terminal_reports.h are read instead: the mouse's become mouse events,
// queued beside the keys. Keys reported as character codes (CSI 27;m;c~ and
// CSI c;m u) are decoded too. A lone Esc is Esc once the Esc delay
// (`escapeDelay` unless set) passed without a following byte; Esc before a
// byte or a sequence is Alt. UTF-8 input
// becomes its CP437 byte where there is one.
//
// A paste the terminal brackets (ESC [ 200 ~ ... ESC [ 201 ~, asked for with
// mode 2004) is text for the field, whatever it holds: its characters
// become character keys (UTF-8 its CP437 bytes where there are any), its
// control bytes and escape sequences act as no key at all. It is queued
// whole once its end has come, or, when it does not fit into the room the
// queue has left (or its end does not come within `pasteDelay`), dropped
// whole with the overflow sign, so that nothing half-pasted can be
// confirmed with Enter.
//
// Fallbacks for terminals that keep keys to themselves, none of which
// delays a lone Esc: Alt-1 ... Alt-0 are F1-F10, and the prefix Ctrl-F (06h)
// followed by a digit is an F-key, by c and a digit a Ctrl-F-key, by a and
// a digit an Alt-F-key, by s and a digit a Shift-F-key (digit 0 = 10), by h
// Ctrl-Home and by e Ctrl-End. A prefix followed by anything else passes
// that on as the key it is.
//
// Pure: no terminal, no clock of its own; the caller hands in the time.

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine/host.h"
#include "pc/terminal/key_forms.h"

namespace pc::terminal {

// A key string from the terminal's description and the key it means.
struct TerminalKey {
    std::string bytes;
    BiosKey key;
};

class KeyDecoder {
  public:
    using Millis = std::chrono::milliseconds;
    static constexpr Millis escapeDelay{30};  // the Esc delay unless set
    // How long a bracketed paste may wait for its next bytes.
    static constexpr Millis pasteDelay{2000};
    // Keys decoded and not yet taken, room for any paste into a field; more
    // are dropped (see takeOverflow).
    static constexpr size_t maxQueued = 4096;
    // Mouse events not yet taken; more are dropped, without a sign.
    static constexpr size_t maxQueuedMouse = 64;

    explicit KeyDecoder(TerminalFamily family = TerminalFamily::xterm);

    // The terminal's own key strings; only those that begin with Esc are used.
    void addTerminalKeys(const std::vector<TerminalKey>& keys);
    // How long a lone Esc (or an unfinished sequence) waits for what follows.
    void setEscapeDelay(Millis delay) { escapeWait_ = delay; }

    // Bytes read from the terminal at time `now`.
    void feed(std::string_view bytes, Millis now);
    // Settles what waited long enough at `now`: a lone Esc becomes Esc, an
    // unfinished sequence is dropped.
    void expire(Millis now);
    // When expire next has something to settle; none when nothing waits for time.
    std::optional<Millis> deadline() const;

    bool hasKey() const { return !keys_.empty(); }
    std::optional<BiosKey> take();
    // Whether keys were dropped for want of room since the last call.
    bool takeOverflow();
    std::optional<MouseEvent> takeMouseEvent();
    size_t mouseEventsQueued() const { return mouse_.size(); }
    // Forgets queued keys, mouse events and waiting bytes.
    void clear();

  private:
    struct Step {
        Step() = default;
        Step(size_t bytes, std::optional<BiosKey> decoded,
             std::optional<MouseEvent> reported = std::nullopt)
            : length(bytes), key(decoded), mouse(reported) {}
        size_t length = 0;  // 0: the bytes so far may still become a key
        std::optional<BiosKey> key;
        std::optional<MouseEvent> mouse;
    };
    struct Lookup {
        size_t length = 0;  // of the longest known sequence the bytes begin with
        BiosKey key = 0;
        bool waiting = false;  // the bytes begin a longer known sequence
    };
    enum class Skipping { nothing, sequence, string };

    // The known sequences and the keys they mean. A family's table is built
    // once and shared by every decoder of that family; one with terminal
    // keys of its own gets a copy of its own.
    struct SequenceTable {
        std::map<std::string, BiosKey, std::less<>> sequences;
        size_t longest = 0;
        void add(std::string_view sequence, BiosKey key);
    };
    static std::shared_ptr<const SequenceTable> tableOf(TerminalFamily family);

    void decode(bool expired);
    // Takes pasted text from pending_ at `at` on; false when it must wait for more bytes.
    bool takePaste(size_t& at, bool expired);
    void endPaste(bool whole);
    void queue(BiosKey key);
    Step step(std::string_view s, bool expired) const;
    Lookup lookUp(std::string_view s, bool expired) const;
    Step escapeSequence(std::string_view s, bool expired) const;
    Step controlSequence(std::string_view s, bool expired, int extraModifiers) const;
    static std::optional<Step> report(std::string_view s, bool expired);
    Step singleShift(std::string_view s, bool expired) const;
    Step terminalString(std::string_view s, bool expired) const;
    Step fallbackPrefix(std::string_view s) const;
    Step utf8(std::string_view s, bool expired) const;

    std::shared_ptr<const SequenceTable> table_;  // the family's forms, shared
    SequenceTable terminalKeys_;                  // the terminal's own key strings
    std::string pending_;
    Millis lastByte_{0};
    Millis escapeWait_ = escapeDelay;
    Skipping skipping_ = Skipping::nothing;  // inside an overlong sequence or string
    std::deque<BiosKey> keys_;
    std::deque<MouseEvent> mouse_;
    bool overflowed_ = false;
    bool pasting_ = false;         // inside a bracketed paste
    std::vector<BiosKey> pasted_;  // its keys so far, at most maxQueued + 1
};

}  // namespace pc::terminal
