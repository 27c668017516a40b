#include "pc/terminal/key_decoder.h"

#include <algorithm>

#include "pc/machine/cp437.h"
#include "pc/machine/key_codes.h"

namespace pc::terminal {

namespace {

using keys::extended;
using keys::make;

constexpr uint8_t esc = 0x1B;
constexpr uint8_t fallbackPrefixByte = 0x06;  // Ctrl-F
// Longest sequence kept waiting for its end; beyond it the rest is skipped.
constexpr size_t maxSequence = 64;
// Keys decoded but not yet taken; a flood beyond it is dropped, as a full
// keyboard buffer drops keys.
constexpr size_t maxQueued = 64;

constexpr int shiftBit = 1;
constexpr int altBit = 2;
constexpr int ctrlBit = 4;

// A modifier parameter m: bits m-1 are Shift 1, Alt 2, Ctrl 4, Meta 8 (taken as Alt).
int modifiersOf(int m) {
    if (m < 1) return 0;
    int bits = (m - 1) & 0x0F;
    if (bits & 8) bits |= altBit;
    return bits & 7;
}

enum class Named { home, up, pageUp, left, right, end, down, pageDown, insert, del };

struct NamedCodes {
    uint8_t plain, ctrl, alt;
};
// Scan codes of the cursor block, as the PC's enhanced keyboard gives them.
constexpr NamedCodes namedCodes[] = {
    {71, 119, 151}, {72, 141, 152}, {73, 132, 153}, {75, 115, 155}, {77, 116, 157},
    {79, 117, 159}, {80, 145, 160}, {81, 118, 161}, {82, 146, 162}, {83, 147, 163},
};

BiosKey named(Named k, int mods) {
    const NamedCodes& c = namedCodes[static_cast<int>(k)];
    if (mods & altBit) return extended(c.alt);
    if (mods & ctrlBit) return extended(c.ctrl);
    return extended(c.plain);
}

// F1-F12 with modifiers; the BIOS ranks Alt over Ctrl over Shift.
BiosKey functionKey(int n, int mods) {
    if (n <= 10) {
        if (mods & altBit) return keys::altF(n);
        if (mods & ctrlBit) return keys::ctrlF(n);
        if (mods & shiftBit) return keys::shiftF(n);
        return keys::f(n);
    }
    int base = mods & altBit ? 139 : mods & ctrlBit ? 137 : mods & shiftBit ? 135 : 133;
    return extended(static_cast<uint8_t>(base + n - 11));
}

// Alt with an ordinary key. Alt-1 ... Alt-0 stand for F1-F10.
std::optional<BiosKey> altKey(uint8_t c) {
    if (keys::letterScan(static_cast<char>(c))) return keys::alt(static_cast<char>(c));
    if (c >= '1' && c <= '9') return keys::f(c - '0');
    if (c == '0') return keys::f(10);
    struct Punctuation {
        char c;
        uint8_t scan;
    };
    static constexpr Punctuation punctuation[] = {
        {'-', 130}, {'=', 131}, {'[', 26}, {']', 27}, {';', 39}, {'\'', 40},
        {'`', 41},  {'\\', 43}, {',', 51}, {'.', 52}, {'/', 53},
    };
    for (const Punctuation& p : punctuation)
        if (p.c == static_cast<char>(c)) return extended(p.scan);
    if (c == 0x7F || c == 0x08) return extended(14);
    if (c == 0x0D || c == 0x0A) return extended(28);
    if (c == 0x09) return extended(165);
    return std::nullopt;
}

// An ordinary byte: characters, Enter, Backspace, Tab and the Ctrl-letters.
BiosKey plainByte(uint8_t c) {
    switch (c) {
        case 0x0D:
        case 0x0A:
            return keys::enter;
        case 0x08:
        case 0x7F:
            return keys::backspace;
        case 0x09:
            return keys::tab;
        case esc:
            return keys::escape;
        case 0x00:
            return make(3, 0);
        case 0x1C:
            return make(43, c);
        case 0x1D:
            return make(27, c);
        case 0x1E:
            return make(7, c);
        case 0x1F:
            return make(12, c);
        default:
            break;
    }
    if (c < 0x20) return make(keys::letterScan(static_cast<char>('a' + c - 1)), c);
    return keys::character(c);
}

// A character code with modifiers, from the terminals that report keys as
// numbers (CSI 27;m;c~ and CSI c;m u).
std::optional<BiosKey> modifiedCharacter(int code, int mods) {
    if (code < 0 || code > 0x10FFFF) return std::nullopt;
    if (code < 0x80) {
        auto c = static_cast<uint8_t>(code);
        if (mods & altBit) return altKey(c);
        if ((mods & ctrlBit) && keys::letterScan(static_cast<char>(c)))
            return plainByte(static_cast<uint8_t>((c & 0x1F)));
        return plainByte(c);
    }
    if (auto b = cp437FromUnicode(static_cast<char32_t>(code))) return make(0, *b);
    return std::nullopt;
}

// `modified`: the sequence carries a modifier parameter, which the Linux
// console never sends; 23 and 24 are then F11 and F12 (xterm's CSI 23;5~).
std::optional<BiosKey> tildeKey(int n, int mods, bool modified) {
    switch (n) {
        case 1:
        case 7:
            return named(Named::home, mods);
        case 4:
        case 8:
            return named(Named::end, mods);
        case 2:
            return named(Named::insert, mods);
        case 3:
            return named(Named::del, mods);
        case 5:
            return named(Named::pageUp, mods);
        case 6:
            return named(Named::pageDown, mods);
        default:
            break;
    }
    if (n >= 11 && n <= 15) return functionKey(n - 10, mods);
    if (n >= 17 && n <= 21) return functionKey(n - 11, mods);
    if (modified) {
        if (n == 23 || n == 24) return functionKey(n - 12, mods);
        return std::nullopt;
    }
    // Linux console: Shift-F1 ... Shift-F10 (with gaps at 27 and 30).
    static constexpr int shifted[] = {23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
    for (int i = 0; i < 10; ++i)
        if (shifted[i] == n) return functionKey(i + 1, mods | shiftBit);
    return std::nullopt;
}

std::optional<BiosKey> cursorLetter(uint8_t final, int mods) {
    switch (final) {
        case 'A':
            return named(Named::up, mods);
        case 'B':
            return named(Named::down, mods);
        case 'C':
            return named(Named::right, mods);
        case 'D':
            return named(Named::left, mods);
        case 'H':
            return named(Named::home, mods);
        case 'F':
            return named(Named::end, mods);
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return functionKey(final - 'P' + 1, mods);
        default:
            return std::nullopt;
    }
}

// The numbers of a parameter string "n;m;...": -1 where one is left out.
// None when it holds anything else (sub-parameters, private markers).
std::optional<std::vector<int>> numbersOf(std::string_view params) {
    std::vector<int> numbers;
    int value = -1;
    for (char c : params) {
        if (c >= '0' && c <= '9') {
            value = std::min((value < 0 ? 0 : value) * 10 + (c - '0'), 1'000'000);
        } else if (c == ';') {
            numbers.push_back(value);
            value = -1;
        } else {
            return std::nullopt;
        }
    }
    numbers.push_back(value);
    return numbers;
}

std::optional<BiosKey> controlKey(std::string_view params, bool intermediates, uint8_t final,
                                  int extraModifiers) {
    if (intermediates) return std::nullopt;
    auto numbers = numbersOf(params);
    if (!numbers) return std::nullopt;
    auto param = [&](size_t k, int byDefault) {
        return k < numbers->size() && (*numbers)[k] >= 0 ? (*numbers)[k] : byDefault;
    };
    int mods = modifiersOf(param(1, 1)) | extraModifiers;
    switch (final) {
        case '~':
            if (param(0, 0) == 27 && numbers->size() >= 3)
                return modifiedCharacter(param(2, -1), mods);
            return tildeKey(param(0, 0), mods, numbers->size() > 1);
        case 'u':
            return modifiedCharacter(param(0, -1), mods);
        case 'Z':
            return extended(15);  // Shift-Tab
        default:
            return cursorLetter(final, mods);
    }
}

std::optional<BiosKey> singleShiftKey(uint8_t final, int mods) {
    if (auto k = cursorLetter(final, mods)) return k;
    if (final == 'M') return keys::enter;
    if (final == 'X') return keys::character('=');
    // The numeric keypad in application mode: j..y are * + , - . / 0-9.
    if (final >= 'j' && final <= 'y')
        return keys::character(static_cast<uint8_t>("*+,-./0123456789"[final - 'j']));
    return std::nullopt;
}

bool isFinal(uint8_t c) {
    return c >= 0x40 && c <= 0x7E;
}

}  // namespace

void KeyDecoder::addTerminalKeys(const std::vector<TerminalKey>& keys) {
    for (const TerminalKey& k : keys)
        if (k.bytes.size() >= 2 && static_cast<uint8_t>(k.bytes[0]) == esc &&
            k.bytes.size() <= maxSequence)
            terminalKeys_.push_back(k);
}

void KeyDecoder::feed(std::string_view bytes, Millis now) {
    if (bytes.empty()) return;
    // Bytes after a pause do not belong to what waited before it.
    expire(now);
    pending_.append(bytes);
    lastByte_ = now;
    decode(false);
}

void KeyDecoder::expire(Millis now) {
    if (now - lastByte_ < escapeDelay) return;
    discarding_ = false;
    if (!pending_.empty()) decode(true);
}

std::optional<KeyDecoder::Millis> KeyDecoder::deadline() const {
    // The fallback prefix waits for its digit however long it takes.
    if (pending_.empty() || static_cast<uint8_t>(pending_[0]) == fallbackPrefixByte)
        return std::nullopt;
    return lastByte_ + escapeDelay;
}

std::optional<BiosKey> KeyDecoder::take() {
    if (keys_.empty()) return std::nullopt;
    BiosKey key = keys_.front();
    keys_.pop_front();
    return key;
}

void KeyDecoder::clear() {
    pending_.clear();
    keys_.clear();
    discarding_ = false;
}

void KeyDecoder::decode(bool expired) {
    size_t at = 0;
    while (at < pending_.size()) {
        auto c = static_cast<uint8_t>(pending_[at]);
        if (discarding_) {
            // The rest of a sequence too long to keep: its parameters and its final byte.
            if (c >= 0x20 && c <= 0x3F) {
                ++at;
                continue;
            }
            discarding_ = false;
            if (isFinal(c)) ++at;
            continue;
        }
        Step s = step(std::string_view(pending_).substr(at), expired);
        if (s.length == 0) {
            if (pending_.size() - at > maxSequence) {
                at = pending_.size();
                discarding_ = true;
            }
            break;
        }
        at += s.length;
        if (s.key && keys_.size() < maxQueued) keys_.push_back(*s.key);
    }
    pending_.erase(0, at);
}

KeyDecoder::Step KeyDecoder::step(std::string_view s, bool expired) const {
    auto c = static_cast<uint8_t>(s[0]);
    if (c == esc) return escapeSequence(s, expired);
    if (c == fallbackPrefixByte) return fallbackPrefix(s);
    if (c >= 0x80) return utf8(s, expired);
    return {1, plainByte(c)};
}

KeyDecoder::Step KeyDecoder::terminalKey(std::string_view s, bool expired,
                                         bool& prefixOfOne) const {
    Step best;
    for (const TerminalKey& k : terminalKeys_) {
        if (s.substr(0, k.bytes.size()) == k.bytes) {
            if (k.bytes.size() > best.length) best = {k.bytes.size(), k.key};
        } else if (!expired && k.bytes.size() > s.size() && k.bytes.compare(0, s.size(), s) == 0) {
            prefixOfOne = true;
        }
    }
    return best;
}

KeyDecoder::Step KeyDecoder::escapeSequence(std::string_view s, bool expired) const {
    bool prefixOfOne = false;
    Step own = terminalKey(s, expired, prefixOfOne);
    if (own.length) return own;
    if (prefixOfOne) return {};
    if (s.size() == 1) return expired ? Step{1, keys::escape} : Step{};
    auto next = static_cast<uint8_t>(s[1]);
    if (next == '[') return controlSequence(s, expired, 0);
    if (next == 'O') return singleShift(s, expired, 0);
    if (next == esc) {
        // Esc before a sequence is Alt with that key; before anything else
        // the first Esc is a key of its own.
        if (s.size() == 2) return expired ? Step{1, keys::escape} : Step{};
        auto third = static_cast<uint8_t>(s[2]);
        if (third != '[' && third != 'O') return {1, keys::escape};
        Step inner = third == '[' ? controlSequence(s.substr(1), expired, altBit)
                                  : singleShift(s.substr(1), expired, altBit);
        if (inner.length == 0) return {};
        return {1 + inner.length, inner.key};
    }
    if (next >= 0x80) {
        // Alt with a non-ASCII character means nothing to the PC.
        Step inner = utf8(s.substr(1), expired);
        if (inner.length == 0) return {};
        return {1 + inner.length, std::nullopt};
    }
    return {2, altKey(next)};
}

KeyDecoder::Step KeyDecoder::controlSequence(std::string_view s, bool expired,
                                             int extraModifiers) const {
    if (s.size() == 2) return expired ? Step{2, altKey('[')} : Step{};
    if (s[2] == '[') {
        // Linux console: CSI [ A ... CSI [ E are F1-F5.
        if (s.size() == 3) return expired ? Step{3, std::nullopt} : Step{};
        auto f = static_cast<uint8_t>(s[3]);
        if (f >= 'A' && f <= 'E') return {4, functionKey(f - 'A' + 1, extraModifiers)};
        if (isFinal(f)) return {4, std::nullopt};
        return {3, std::nullopt};
    }
    size_t i = 2;
    while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
    size_t paramsEnd = i;
    while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
    if (i == s.size()) return expired ? Step{s.size(), std::nullopt} : Step{};
    auto final = static_cast<uint8_t>(s[i]);
    // Broken off by a byte that has no place in a sequence: drop what came
    // before it, and the byte starts anew.
    if (!isFinal(final)) return {i, std::nullopt};
    if (i > maxSequence) return {i + 1, std::nullopt};  // no key is that long: noise
    return {i + 1, controlKey(s.substr(2, paramsEnd - 2), i != paramsEnd, final, extraModifiers)};
}

KeyDecoder::Step KeyDecoder::singleShift(std::string_view s, bool expired,
                                         int extraModifiers) const {
    if (s.size() == 2) return expired ? Step{2, altKey('O')} : Step{};
    size_t i = 2;
    int m = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        m = std::min(m * 10 + (s[i] - '0'), 1000);
        ++i;
    }
    if (i == s.size()) return expired ? Step{s.size(), std::nullopt} : Step{};
    auto final = static_cast<uint8_t>(s[i]);
    if (!isFinal(final)) return {i, std::nullopt};
    int mods = modifiersOf(i == 2 ? 1 : m) | extraModifiers;
    return {i + 1, singleShiftKey(final, mods)};
}

KeyDecoder::Step KeyDecoder::fallbackPrefix(std::string_view s) const {
    auto digit = [](char d) {
        if (d >= '1' && d <= '9') return d - '0';
        return d == '0' ? 10 : 0;
    };
    if (s.size() == 1) return {};
    if (int n = digit(s[1])) return {2, keys::f(n)};
    int mods = 0;
    switch (s[1]) {
        case 'c':
        case 'C':
            mods = ctrlBit;
            break;
        case 'a':
        case 'A':
            mods = altBit;
            break;
        case 's':
        case 'S':
            mods = shiftBit;
            break;
        default:
            return {1, std::nullopt};  // not a fallback: the byte counts on its own
    }
    if (s.size() == 2) return {};
    if (int n = digit(s[2])) return {3, functionKey(n, mods)};
    return {2, std::nullopt};
}

KeyDecoder::Step KeyDecoder::utf8(std::string_view s, bool expired) const {
    auto lead = static_cast<uint8_t>(s[0]);
    size_t length;
    char32_t code;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {1, std::nullopt};  // a stray continuation byte or an invalid lead
    }
    for (size_t i = 1; i < length; ++i) {
        if (i == s.size()) return expired ? Step{i, std::nullopt} : Step{};
        auto b = static_cast<uint8_t>(s[i]);
        if ((b & 0xC0) != 0x80) return {i, std::nullopt};
        code = (code << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and codes beyond Unicode are no characters.
    bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return {length, std::nullopt};
    if (auto b = cp437FromUnicode(code)) return {length, make(0, *b)};
    return {length, std::nullopt};
}

}  // namespace pc::terminal
