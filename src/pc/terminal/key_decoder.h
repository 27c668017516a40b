#pragma once
// Turns the bytes a terminal sends into BIOS keys (scan code and ASCII).
//
// The grammar: CSI params final, SS3 [m] final, CSI [ A-E (Linux console
// F1-F5), CSI n ~ with n 1/7 Home, 4/8 End, 2 Ins, 3 Del, 5 PgUp, 6 PgDn,
// 11-15 and 17-21 F1-F10, 23-34 Shift-F1-F10 (Linux console), and a
// modifier parameter m whose bits m-1 are Shift 1, Alt 2, Ctrl 4. The
// terminal's own key strings (from terminfo) come first where they differ.
// A complete but unknown sequence is dropped whole. A lone Esc is Esc once
// `escapeDelay` passed without a following byte; Esc before a byte or a
// sequence is Alt. UTF-8 input becomes its CP437 byte where there is one.
//
// Fallbacks for terminals that keep F-keys to themselves, none of which
// delays a lone Esc: Alt-1 ... Alt-0 are F1-F10, and the prefix Ctrl-F (06h)
// followed by a digit is an F-key, by c and a digit a Ctrl-F-key, by a and
// a digit an Alt-F-key, by s and a digit a Shift-F-key (digit 0 = 10).
//
// Pure: no terminal, no clock of its own; the caller hands in the time.

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine/host.h"

namespace pc::terminal {

// A key string from the terminal's description and the key it means.
struct TerminalKey {
    std::string bytes;
    BiosKey key;
};

class KeyDecoder {
  public:
    using Millis = std::chrono::milliseconds;
    static constexpr Millis escapeDelay{30};

    // The terminal's own key strings; only those that begin with Esc are used.
    void addTerminalKeys(const std::vector<TerminalKey>& keys);

    // Bytes read from the terminal at time `now`.
    void feed(std::string_view bytes, Millis now);
    // Settles what waited long enough at `now`: a lone Esc becomes Esc, an
    // unfinished sequence is dropped.
    void expire(Millis now);
    // When expire next has something to settle; none when nothing waits for time.
    std::optional<Millis> deadline() const;

    bool hasKey() const { return !keys_.empty(); }
    std::optional<BiosKey> take();
    // Forgets queued keys and waiting bytes.
    void clear();

  private:
    struct Step {
        size_t length = 0;  // 0: the bytes so far may still become a key
        std::optional<BiosKey> key;
    };

    void decode(bool expired);
    Step step(std::string_view s, bool expired) const;
    Step terminalKey(std::string_view s, bool expired, bool& prefixOfOne) const;
    Step escapeSequence(std::string_view s, bool expired) const;
    Step controlSequence(std::string_view s, bool expired, int extraModifiers) const;
    Step singleShift(std::string_view s, bool expired, int extraModifiers) const;
    Step fallbackPrefix(std::string_view s) const;
    Step utf8(std::string_view s, bool expired) const;

    std::vector<TerminalKey> terminalKeys_;
    std::string pending_;
    Millis lastByte_{0};
    bool discarding_ = false;  // inside an overlong control sequence
    std::deque<BiosKey> keys_;
};

}  // namespace pc::terminal
