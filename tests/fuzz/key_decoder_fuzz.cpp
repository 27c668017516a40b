// Terminal input of any kind, arriving in pieces with pauses of any length
// between them: the key decoder never crashes, never leaves anything overdue
// that would keep a reader waking up, yields only keys a PC keyboard can
// give, mouse events only on the 80 x 25 screen, and a flood of input drains.
//
// The input is a program of steps. Each step byte chooses what happens:
//   00xxxxxx  feed a fragment that sequences are made of (the low bits pick it)
//   01ggglll  after pause g, feed the next l+1 input bytes as they are
//   10nnnnnn  take up to n keys, and the mouse events
//   11xxxxxx  wait until the decoder's deadline (or x ms) and settle
// The first byte says whether the terminal's own key strings are known and
// whether the whole input first arrives as one flood.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "pc/machine/key_codes.h"
#include "pc/terminal/key_decoder.h"

namespace {

using pc::BiosKey;
using pc::terminal::KeyDecoder;
using Millis = KeyDecoder::Millis;
namespace keys = pc::keys;

void check(bool ok) {
    if (!ok) std::abort();
}

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// The scan codes of extended keys (ASCII 0) a PC keyboard gives.
bool extendedScan(int scan) {
    return scan == 3                                              // Ctrl-2
           || inRange(scan, 14, 15)                               // Alt-Backspace, Shift-Tab
           || inRange(scan, 16, 28)                               // Alt-Q ... Alt-], Alt-Enter
           || inRange(scan, 30, 41)                               // Alt-A ... Alt-`
           || inRange(scan, 43, 53)                               // Alt-\ ... Alt-/
           || inRange(scan, 59, 68)                               // F1-F10
           || inRange(scan, 71, 83)                               // the cursor block
           || inRange(scan, 84, 113)                              // Shift-, Ctrl-, Alt-F1-F10
           || inRange(scan, 115, 119)                             // Ctrl-cursor keys
           || inRange(scan, 130, 141) || inRange(scan, 145, 147)  // Alt-- Alt-=, F11/F12, Ctrl-
           || inRange(scan, 151, 163) || scan == 165;             // Alt-cursor, Alt-Tab
}

// A key word as the BIOS hands it to a program.
bool plausible(BiosKey key) {
    const int scan = key >> 8;
    const int ascii = key & 0xFF;
    if (ascii == 0) return extendedScan(scan);
    // A character without a key of its own, as typed on the numeric pad.
    if (scan == 0) return true;
    if (std::isalpha(ascii)) return scan == keys::letterScan(static_cast<char>(ascii));
    if (std::isdigit(ascii)) return scan == keys::digitScan(static_cast<char>(ascii));
    if (inRange(ascii, 1, 26))  // Ctrl-A ... Ctrl-Z, Tab, Backspace, Enter among them
        return scan == keys::letterScan(static_cast<char>('a' + ascii - 1)) || key == keys::tab ||
               key == keys::backspace || key == keys::enter;
    switch (key) {
        case keys::escape:
        case keys::character(' '):
        case keys::ctrl('\\'):
        case keys::ctrl(']'):
        case keys::ctrl('^'):
        case keys::ctrl('_'):
            return true;
        default:
            return false;
    }
}

// The pieces terminal input is made of, for the pseudo-random inputs to hit.
constexpr std::string_view fragments[] = {
    "\x1b",
    "\x1b[",
    "\x1bO",
    "\x1b\x1b",
    "\x1b[[",
    "\x06",
    "\x06"
    "c",
    "\x06"
    "s",
    "1",
    ";",
    "~",
    "5;",
    "27;",
    "A",
    "\xE2\x94",
    "\xC3",
    "\x1b[1;",
    "\x1b[27;5;",
    "u",
    "\x1bOP",
    "\x1b[<",
    "\x7f",
    "?",
    "$",
    "1;1000000",
    "\x80",
    "\xF4\x90\x80",
    "\r",
    "0",
    "\x1b[M",
    "\x1b[11",
    "\x1b[2",
};
static_assert(std::size(fragments) == 32);

// Key strings a terminal description might give, some of them prefixes of
// one another or of the standard sequences.
const std::vector<pc::terminal::TerminalKey> terminalKeys = {
    {"\x1bOP", keys::f(1)},   {"\x1b[11~", keys::f(1)},   {"\x1b[1;2P", keys::shiftF(1)},
    {"\x1b[A", keys::up},     {"\x1b[[A", keys::f(1)},    {"\x1b[1~", keys::home},
    {"\x1b[1", keys::insert}, {"\x1b\x1b", keys::escape}, {"\x1b", keys::f(2)},
};

class Run {
  public:
    explicit Run(bool withTerminalKeys) {
        if (withTerminalKeys) decoder_.addTerminalKeys(terminalKeys);
    }

    void feed(std::string_view bytes) {
        decoder_.feed(bytes, now_);
        untaken_ += bytes.size();
        checkNothingOverdue();
    }
    void pause(Millis gap) { now_ += gap; }

    void settle(Millis fallback) {
        if (auto deadline = decoder_.deadline()) {
            // A reader that slept past the deadline settles when it wakes.
            now_ = std::max(now_, *deadline);
            decoder_.expire(now_);
            // Everything that waited for time is settled at its deadline:
            // a reader that sleeps until the deadline does not wake again.
            check(!decoder_.deadline());
        } else {
            now_ += fallback;
            decoder_.expire(now_);
        }
        checkNothingOverdue();
    }

    void take(size_t most) {
        check(decoder_.mouseEventsQueued() <= KeyDecoder::maxQueuedMouse);
        for (size_t i = 0; i < most && decoder_.hasInput(); ++i) takeOne();
    }

    // Whatever is queued comes out, no more keys than bytes went in.
    void drain() {
        settle(Millis(3'600'000));
        size_t taken = 0;
        check(decoder_.mouseEventsQueued() <= KeyDecoder::maxQueuedMouse);
        while (decoder_.hasInput()) {
            takeOne();
            check(++taken <= 64 * 1024);
        }
        check(!decoder_.take());
        // A decoder cleared after any input reads the next key as it is.
        decoder_.clear();
        check(!decoder_.deadline());
        decoder_.feed("q", now_);
        check(decoder_.take() == pc::terminal::DecodedInput{keys::character('q')});
        check(!decoder_.hasInput());
    }

  private:
    void takeOne() {
        auto input = decoder_.take();
        check(input.has_value());
        if (const auto* key = std::get_if<BiosKey>(&*input)) {
            check(plausible(*key));
            // Every key is made of at least one byte of its own.
            check(untaken_ > 0);
            --untaken_;
            return;
        }
        // A mouse event: on the screen, of a button the mouse has. No
        // suspend character is set, so nothing else comes.
        const auto* event = std::get_if<pc::MouseEvent>(&*input);
        check(event != nullptr);
        check(inRange(event->row, 0, 24) && inRange(event->column, 0, 79));
        check(inRange(event->button, pc::MouseEvent::anyButton, pc::MouseEvent::middleButton));
        check(inRange(event->steps, 1, KeyDecoder::maxWheelSteps));
    }

    void checkNothingOverdue() const {
        if (auto deadline = decoder_.deadline()) check(*deadline > now_);
    }

    KeyDecoder decoder_;
    Millis now_{1'000'000};
    size_t untaken_ = 0;  // bytes fed that no key taken has accounted for yet
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // Pauses around the lone-Esc delay, and much longer ones.
    constexpr int pauses[] = {0, 1, 29, 30, 31, 250, 60'000, 0};
    Run run((data[0] & 1) != 0);
    if (data[0] & 2) run.feed(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    size_t at = 1;
    while (at < size) {
        const uint8_t op = data[at++];
        switch (op >> 6) {
            case 0:
                run.feed(fragments[op & 0x1F]);
                break;
            case 1: {
                run.pause(Millis(pauses[(op >> 3) & 7]));
                const size_t length = std::min<size_t>((op & 7) + 1, size - at);
                if (length > 0)
                    run.feed(std::string_view(reinterpret_cast<const char*>(data + at), length));
                at += length;
                break;
            }
            case 2:
                run.take(op & 0x3F);
                break;
            default:
                run.settle(Millis(op & 0x3F));
                break;
        }
    }
    run.drain();
    return 0;
}
