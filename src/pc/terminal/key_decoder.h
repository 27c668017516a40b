#pragma once
// Turns the bytes a terminal sends into what the PC's keyboard and mouse
// give: BIOS keys (scan code and ASCII) and mouse events, handed on in one
// stream, in the order their bytes came.
//
// The key sequences come from tables (key_forms.h): every terminal
// family's forms are known, the terminal's own family wins where two
// families send the same bytes for different keys, and the terminal's own
// key strings (from terminfo) win over both. Other sequences are only
// delimited by their grammar (CSI params intermediates final, SS3 final),
// and a complete but unknown one is dropped whole, as are the terminal's
// strings (ESC ] ... BEL or ESC \\, ESC P ..., ESC _ ...). The reports of
// terminal_reports.h are read instead: the mouse's become mouse events,
// and a run of wheel steps that comes at once is one event of that many
// steps. Keys reported as character codes (CSI 27;m;c~ and CSI c;m u) are
// decoded too. A lone Esc is Esc once the Esc delay (`escapeDelay` unless
// set) passed without a following byte; Esc before a byte or a sequence is
// Alt. Text comes in the input character set (UTF-8 unless set, else the
// locale's: input_charset.h) and becomes its CP437 byte where there is one.
//
// A paste the terminal brackets (ESC [ 200 ~ ... ESC [ 201 ~, asked for with
// mode 2004) is text for the field, whatever it holds: its characters
// become character keys (CP437 bytes where there are any), its control
// bytes and escape sequences act as no key at all. It is queued whole once
// its end has come, or, when it does not fit into the room the queue has
// left for keys (or its end does not come within `pasteDelay`), dropped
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
// The terminal's suspend character, when one is set, is a request to stop,
// in its turn among the keys; where the program may not stop it is no key.
//
// The decoder is a state machine. In the ground state each step reads one
// key, report or string from the front of the bytes waiting, and ends in
// one of three named results: an input (a key, a mouse event, the suspend
// request), need more (the bytes so far may still become one: they wait),
// or dropped (so many bytes that are no key). The other states are inside
// a bracketed paste, and skipping the rest of a sequence, a mouse report
// or a terminal string too long to keep.
//
// Pure: no terminal, no clock of its own; the caller hands in the time.

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "pc/machine/host.h"
#include "pc/terminal/input_charset.h"
#include "pc/terminal/key_forms.h"

namespace pc::terminal {

// A key string from the terminal's description and the key it means.
struct TerminalKey {
    std::string bytes;
    BiosKey key;
};

// The terminal's suspend character was typed: the program is to stop.
struct SuspendRequest {
    bool operator==(const SuspendRequest&) const = default;
};

// What the decoder hands on.
using DecodedInput = std::variant<BiosKey, MouseEvent, SuspendRequest>;

class KeyDecoder {
  public:
    using Millis = std::chrono::milliseconds;
    static constexpr Millis escapeDelay{30};  // the Esc delay unless set
    // How long a bracketed paste may wait for its next bytes.
    static constexpr Millis pasteDelay{2000};
    // Keys decoded and not yet taken, room for any paste into a field; more
    // are dropped (see takeOverflow).
    static constexpr size_t maxQueued = 4096;
    // Mouse events not yet taken; more are dropped, without a sign. A flood
    // of reports drops mouse events, never keys.
    static constexpr size_t maxQueuedMouse = 64;
    // The most steps one wheel event holds (what a mouse driver counts).
    static constexpr int maxWheelSteps = 127;

    explicit KeyDecoder(TerminalFamily family = TerminalFamily::xterm);

    // The terminal's own key strings; only those that begin with Esc are used.
    void addTerminalKeys(const std::vector<TerminalKey>& keys);
    // How long a lone Esc (or an unfinished sequence) waits for what follows.
    void setEscapeDelay(Millis delay) { escapeWait_ = delay; }
    // The terminal's suspend character: a SuspendRequest, or no key at all
    // when the program may not stop. Unset, that byte is the key it is.
    void setSuspendCharacter(uint8_t byte, bool mayStop);
    void setCharacterSet(InputCharset charset) { charset_ = std::move(charset); }

    // Bytes read from the terminal at time `now`.
    void feed(std::string_view bytes, Millis now);
    // Settles what waited long enough at `now`: a lone Esc becomes Esc, an
    // unfinished sequence is dropped.
    void expire(Millis now);
    // When expire next has something to settle; none when nothing waits for time.
    std::optional<Millis> deadline() const;

    bool hasInput() const { return !queue_.empty(); }
    // The next input, in the order the bytes came.
    std::optional<DecodedInput> take();
    // Whether keys were dropped for want of room since the last call.
    bool takeOverflow();
    size_t mouseEventsQueued() const { return mouseQueued_; }
    // Whether a button's press has been decoded and its release not yet.
    bool buttonHeld() const { return buttonsHeld_ != 0; }
    // Forgets queued input and waiting bytes.
    void clear();

  private:
    enum class State {
        ground,            // between keys
        paste,             // inside a bracketed paste
        skippingSequence,  // the rest of a control sequence too long to keep
        skippingReport,    // the rest of a mouse report too long to keep
        skippingString,    // the rest of a terminal string too long to keep
    };

    struct Step {
        enum class Result { input, needMore, dropped };
        Result result = Result::needMore;
        size_t length = 0;  // the bytes it takes (input, dropped)
        DecodedInput input{};

        static Step needMore() { return {}; }
        static Step dropped(size_t length) { return {Result::dropped, length, {}}; }
        static Step of(size_t length, DecodedInput input) { return {Result::input, length, input}; }
        // The key where there is one, else the bytes are dropped.
        static Step key(size_t length, std::optional<BiosKey> key) {
            return key ? of(length, *key) : dropped(length);
        }
    };
    struct Lookup {
        size_t length = 0;  // of the longest known sequence the bytes begin with
        BiosKey key = 0;
        bool waiting = false;  // the bytes begin a longer known sequence
    };
    struct Suspend {
        uint8_t byte;
        bool mayStop;
    };

    // The known sequences and the keys they mean. A family's table is built
    // once, when the first decoder of that family is made, and shared by
    // every decoder of it.
    struct SequenceTable {
        std::map<std::string, BiosKey, std::less<>> sequences;
        size_t longest = 0;
        void add(std::string_view sequence, BiosKey key);
    };
    static std::shared_ptr<const SequenceTable> tableOf(TerminalFamily family);

    void decode(bool expired);
    // One step in the current state from the front of `s` (not empty).
    Step next(std::string_view s, bool expired);
    Step ground(std::string_view s, bool expired);
    Step inPaste(std::string_view s, bool expired);
    Step skipSequence(std::string_view s, bool expired);
    Step skipString(std::string_view s, bool expired);
    void deliver(const DecodedInput& input);
    void endPaste(bool whole);
    void queueKey(BiosKey key);
    void queueMouse(const MouseEvent& event);

    // The grammar of the ground state.
    Step step(std::string_view s, bool expired) const;
    Lookup lookUp(std::string_view s, bool expired) const;
    Step escapeSequence(std::string_view s, bool expired) const;
    Step controlSequence(std::string_view s, bool expired, int extraModifiers) const;
    static std::optional<Step> report(std::string_view s, bool expired);
    Step singleShift(std::string_view s, bool expired) const;
    Step terminalString(std::string_view s, bool expired) const;
    Step fallbackPrefix(std::string_view s) const;
    Step character(std::string_view s, bool expired) const;

    std::shared_ptr<const SequenceTable> table_;  // the family's forms, shared
    SequenceTable terminalKeys_;                  // the terminal's own key strings
    InputCharset charset_;
    std::optional<Suspend> suspend_;
    State state_ = State::ground;
    std::string pending_;
    Millis lastByte_{0};
    Millis escapeWait_ = escapeDelay;
    std::deque<DecodedInput> queue_;
    size_t keysQueued_ = 0, mouseQueued_ = 0;
    bool overflowed_ = false;
    std::vector<BiosKey> pasted_;  // the paste's keys so far, at most maxQueued + 1
    unsigned buttonsHeld_ = 0;     // bit n: button n pressed
};

}  // namespace pc::terminal
