#include "pc/terminal/key_decoder.h"

#include <algorithm>

#include "pc/machine/cp437.h"
#include "pc/machine/key_codes.h"
#include "pc/machine/utf8.h"
#include "pc/terminal/terminal_reports.h"

namespace pc::terminal {

namespace {

constexpr uint8_t esc = 0x1B;
constexpr uint8_t bel = 0x07;
constexpr uint8_t fallbackPrefixByte = 0x06;  // Ctrl-F
// Longest sequence kept waiting for its end; beyond it the rest is skipped.
constexpr size_t maxSequence = 64;
// Longest terminal string (ESC ] ..., ESC P ...) kept waiting for its end.
constexpr size_t maxString = 4096;
// The brackets a terminal puts round pasted text (xterm's mode 2004).
constexpr std::string_view pasteStart = "\033[200~";
constexpr std::string_view pasteEnd = "\033[201~";

// The bytes of Enter, Backspace and Tab, and their keys alone and with Alt.
struct ControlKey {
    uint8_t byte;
    BiosKey plain, alt;
};
constexpr ControlKey controlKeys[] = {
    {0x0D, keys::enter, keys::altEnter},
    {0x0A, keys::enter, keys::altEnter},
    {0x08, keys::backspace, keys::altBackspace},
    {0x7F, keys::backspace, keys::altBackspace},
    {0x09, keys::tab, keys::altTab},
};

const ControlKey* controlKey(uint8_t c) {
    for (const ControlKey& k : controlKeys)
        if (k.byte == c) return &k;
    return nullptr;
}

// Alt with an ordinary key. Alt-1 ... Alt-0 stand for F1-F10.
std::optional<BiosKey> altKey(uint8_t c) {
    if (c >= '1' && c <= '9') return keys::f(c - '0');
    if (c == '0') return keys::f(10);
    if (const ControlKey* k = controlKey(c)) return k->alt;
    if (BiosKey key = keys::alt(static_cast<char>(c))) return key;
    return std::nullopt;
}

// An ordinary byte: characters, Enter, Backspace, Tab and the Ctrl-keys.
BiosKey plainByte(uint8_t c) {
    if (c == esc) return keys::escape;
    if (const ControlKey* k = controlKey(c)) return k->plain;
    // Ctrl-@, Ctrl-A ... Ctrl-Z, Ctrl-\, Ctrl-], Ctrl-^ and Ctrl-_.
    if (c < 0x20) return keys::ctrl(static_cast<char>(c + 0x40));
    return keys::character(c);
}

// A character code with modifiers, from the terminals that report keys as
// numbers (CSI 27;m;c~ and CSI c;m u).
std::optional<BiosKey> modifiedCharacter(int code, int mods) {
    if (code < 0 || code > 0x10FFFF) return std::nullopt;
    if (code < 0x80) {
        auto c = static_cast<uint8_t>(code);
        if (mods & altModifier) return altKey(c);
        if ((mods & ctrlModifier) && keys::letterScan(static_cast<char>(c)))
            return plainByte(static_cast<uint8_t>((c & 0x1F)));
        return plainByte(c);
    }
    if (auto b = cp437FromUnicode(static_cast<char32_t>(code))) return keys::character(*b);
    return std::nullopt;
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

// The keys some terminals report as character codes; every other complete
// sequence that no table knows is no key.
std::optional<BiosKey> characterReport(std::string_view params, uint8_t final, int extraModifiers) {
    if (final != '~' && final != 'u') return std::nullopt;
    auto numbers = numbersOf(params);
    if (!numbers) return std::nullopt;
    auto param = [&](size_t k) {
        return k < numbers->size() && (*numbers)[k] >= 0 ? (*numbers)[k] : -1;
    };
    if (final == '~' && (param(0) != 27 || numbers->size() < 3)) return std::nullopt;
    int mods = modifiersOfParameter(param(1)) | extraModifiers;
    return modifiedCharacter(final == '~' ? param(2) : param(0), mods);
}

bool isFinal(uint8_t c) {
    return c >= 0x40 && c <= 0x7E;
}

bool onlyDigits(std::string_view params) {
    return std::all_of(params.begin(), params.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == ';'; });
}

// ESC ] (OSC), ESC P (DCS) and ESC _ (APC) open a string that ends with
// BEL or ESC \: the terminal's answers, never keys.
bool opensString(std::string_view s) {
    return s.size() >= 2 && static_cast<uint8_t>(s[0]) == esc &&
           (s[1] == ']' || s[1] == 'P' || s[1] == '_');
}

}  // namespace

std::shared_ptr<const KeyDecoder::SequenceTable> KeyDecoder::tableOf(TerminalFamily family) {
    // Every family's forms; the terminal's own family last, so that its
    // forms win where families differ.
    auto build = [](TerminalFamily own) {
        auto table = std::make_shared<SequenceTable>();
        for (const KeyForm& form : keyForms())
            if (form.family != own && form.family != TerminalFamily::xterm)
                table->add(form.sequence, form.key);
        for (const KeyForm& form : keyForms())
            if (form.family == TerminalFamily::xterm && own != TerminalFamily::xterm)
                table->add(form.sequence, form.key);
        for (const KeyForm& form : keyForms())
            if (form.family == own) table->add(form.sequence, form.key);
        return std::shared_ptr<const SequenceTable>(std::move(table));
    };
    // Each family's table is built the first time a decoder of it is made,
    // and only then: a program needs the one of its terminal.
    switch (family) {
        case TerminalFamily::rxvt: {
            static const std::shared_ptr<const SequenceTable> rxvt = build(TerminalFamily::rxvt);
            return rxvt;
        }
        case TerminalFamily::linuxConsole: {
            static const std::shared_ptr<const SequenceTable> console =
                build(TerminalFamily::linuxConsole);
            return console;
        }
        case TerminalFamily::xterm:
            break;
    }
    static const std::shared_ptr<const SequenceTable> xterm = build(TerminalFamily::xterm);
    return xterm;
}

KeyDecoder::KeyDecoder(TerminalFamily family) : table_(tableOf(family)) {}

void KeyDecoder::SequenceTable::add(std::string_view sequence, BiosKey key) {
    size_t slot = sequence.find("%m");
    if (slot == std::string_view::npos) {
        sequences[std::string(sequence)] = key;
        longest = std::max(longest, sequence.size());
        return;
    }
    for (int m = 2; m <= 16; ++m) {
        std::string expanded = std::string(sequence.substr(0, slot)) + std::to_string(m) +
                               std::string(sequence.substr(slot + 2));
        longest = std::max(longest, expanded.size());
        sequences[expanded] = withModifiers(key, modifiersOfParameter(m));
    }
}

void KeyDecoder::addTerminalKeys(const std::vector<TerminalKey>& keys) {
    for (const TerminalKey& k : keys)
        if (k.bytes.size() >= 2 && static_cast<uint8_t>(k.bytes[0]) == esc &&
            k.bytes.size() <= maxSequence)
            terminalKeys_.add(k.bytes, k.key);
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
    if (pasting_) {
        // A paste whose end never came may be cut: none of it is taken.
        if (now - lastByte_ < pasteDelay) return;
        pending_.clear();
        endPaste(false);
        return;
    }
    if (now - lastByte_ < escapeWait_) return;
    skipping_ = Skipping::nothing;
    if (!pending_.empty()) decode(true);
}

std::optional<KeyDecoder::Millis> KeyDecoder::deadline() const {
    // The fallback prefix waits for its key however long it takes.
    if (pasting_) return lastByte_ + pasteDelay;
    if (pending_.empty() || static_cast<uint8_t>(pending_[0]) == fallbackPrefixByte)
        return std::nullopt;
    return lastByte_ + escapeWait_;
}

std::optional<BiosKey> KeyDecoder::take() {
    if (keys_.empty()) return std::nullopt;
    BiosKey key = keys_.front();
    keys_.pop_front();
    return key;
}

std::optional<MouseEvent> KeyDecoder::takeMouseEvent() {
    if (mouse_.empty()) return std::nullopt;
    MouseEvent event = mouse_.front();
    mouse_.pop_front();
    return event;
}

bool KeyDecoder::takeOverflow() {
    bool was = overflowed_;
    overflowed_ = false;
    return was;
}

void KeyDecoder::clear() {
    pending_.clear();
    keys_.clear();
    mouse_.clear();
    skipping_ = Skipping::nothing;
    pasting_ = false;
    pasted_.clear();
}

void KeyDecoder::queue(BiosKey key) {
    if (keys_.size() < maxQueued)
        keys_.push_back(key);
    else
        overflowed_ = true;
}

void KeyDecoder::endPaste(bool whole) {
    pasting_ = false;
    if (whole && pasted_.size() <= maxQueued - keys_.size())
        keys_.insert(keys_.end(), pasted_.begin(), pasted_.end());
    else
        overflowed_ = true;
    pasted_.clear();
}

bool KeyDecoder::takePaste(size_t& at, bool expired) {
    while (at < pending_.size()) {
        std::string_view rest = std::string_view(pending_).substr(at);
        if (rest.starts_with(pasteEnd)) {
            at += pasteEnd.size();
            endPaste(true);
            return true;
        }
        // Perhaps the beginning of the end.
        if (pasteEnd.starts_with(rest) && !expired) return false;
        auto c = static_cast<uint8_t>(rest[0]);
        std::optional<BiosKey> key;
        size_t length = 1;
        if (c >= 0x80) {
            Step s = utf8(rest, expired);
            if (s.length == 0) return false;
            length = s.length;
            key = s.key;
        } else if (c >= 0x20 && c < 0x7F) {
            key = keys::character(c);
        }
        // Control bytes, and so every escape sequence, are no key in a paste.
        at += length;
        if (key && pasted_.size() <= maxQueued) pasted_.push_back(*key);
    }
    return true;
}

void KeyDecoder::decode(bool expired) {
    size_t at = 0;
    while (at < pending_.size()) {
        if (pasting_) {
            if (!takePaste(at, expired)) break;
            continue;
        }
        auto c = static_cast<uint8_t>(pending_[at]);
        if (skipping_ == Skipping::sequence) {
            // The rest of a sequence too long to keep: its parameters and its final byte.
            if (c >= 0x20 && c <= 0x3F) {
                ++at;
                continue;
            }
            skipping_ = Skipping::nothing;
            if (isFinal(c)) ++at;
            continue;
        }
        if (skipping_ == Skipping::string) {
            // The rest of a string too long to keep, up to its end.
            if (c == esc) {
                if (at + 1 == pending_.size()) break;
                skipping_ = Skipping::nothing;
                if (pending_[at + 1] == '\\') at += 2;
                continue;
            }
            ++at;
            if (c == bel) skipping_ = Skipping::nothing;
            continue;
        }
        std::string_view rest = std::string_view(pending_).substr(at);
        if (rest.starts_with(pasteStart)) {
            at += pasteStart.size();
            pasting_ = true;
            continue;
        }
        Step s = step(rest, expired);
        if (s.length == 0) {
            bool isString = opensString(rest);
            if (rest.size() > (isString ? maxString : maxSequence)) {
                at = pending_.size();
                skipping_ = isString ? Skipping::string : Skipping::sequence;
            }
            break;
        }
        at += s.length;
        if (s.mouse && mouse_.size() < maxQueuedMouse) mouse_.push_back(*s.mouse);
        if (s.key) queue(*s.key);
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

KeyDecoder::Lookup KeyDecoder::lookUp(std::string_view s, bool expired) const {
    // The longest sequence known; at one length the terminal's own key
    // strings win over the families' forms.
    Lookup found;
    const SequenceTable* tables[] = {&terminalKeys_, table_.get()};
    const size_t longest = std::max(terminalKeys_.longest, table_->longest);
    for (size_t n = std::min(s.size(), longest); n >= 2; --n)
        for (const SequenceTable* table : tables) {
            auto it = table->sequences.find(s.substr(0, n));
            if (it != table->sequences.end()) {
                found.length = n;
                found.key = it->second;
                return found;
            }
        }
    if (!expired)
        for (const SequenceTable* table : tables) {
            auto it = table->sequences.lower_bound(s);
            if (it != table->sequences.end() && it->first.size() > s.size() &&
                std::string_view(it->first).starts_with(s))
                found.waiting = true;
        }
    return found;
}

KeyDecoder::Step KeyDecoder::escapeSequence(std::string_view s, bool expired) const {
    if (s.size() == 1) return expired ? Step{1, keys::escape} : Step{};
    Lookup known = lookUp(s, expired);
    if (known.length) return {known.length, known.key};
    if (known.waiting) return {};
    auto next = static_cast<uint8_t>(s[1]);
    if (next == '[') return controlSequence(s, expired, 0);
    if (next == 'O') return singleShift(s, expired);
    if (opensString(s)) return terminalString(s, expired);
    if (next == esc) {
        // Esc before a sequence is Alt with that key; before anything else
        // the first Esc is a key of its own.
        if (s.size() == 2) return expired ? Step{1, keys::escape} : Step{};
        auto third = static_cast<uint8_t>(s[2]);
        if (third != '[' && third != 'O') return {1, keys::escape};
        std::string_view inner = s.substr(1);
        Lookup alt = lookUp(inner, expired);
        if (alt.length) return {1 + alt.length, withModifiers(alt.key, altModifier)};
        if (alt.waiting) return {};
        Step other = third == '[' ? controlSequence(inner, expired, altModifier)
                                  : singleShift(inner, expired);
        if (other.length == 0) return {};
        return {1 + other.length, other.key, other.mouse};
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
    if (auto read = report(s, expired)) return *read;
    if (s[2] == '[') {
        // The Linux console's CSI [ letter, when it is no F-key.
        if (s.size() == 3) return expired ? Step{3, std::nullopt} : Step{};
        return {isFinal(static_cast<uint8_t>(s[3])) ? size_t{4} : size_t{3}, std::nullopt};
    }
    size_t i = 2;
    while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
    size_t paramsEnd = i;
    std::string_view params = s.substr(2, paramsEnd - 2);
    // rxvt ends its Shift forms with $, which is otherwise an intermediate byte.
    if (i < s.size() && s[i] == '$' && onlyDigits(params)) return {i + 1, std::nullopt};
    while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
    if (i == s.size()) return expired ? Step{s.size(), std::nullopt} : Step{};
    auto final = static_cast<uint8_t>(s[i]);
    // Broken off by a byte that has no place in a sequence: drop what came
    // before it, and the byte starts anew.
    if (!isFinal(final)) return {i, std::nullopt};
    if (i > maxSequence || i != paramsEnd) return {i + 1, std::nullopt};
    return {i + 1, characterReport(params, final, extraModifiers)};
}

std::optional<KeyDecoder::Step> KeyDecoder::report(std::string_view s, bool expired) {
    for (const ReportForm& form : reportForms()) {
        if (!s.starts_with(form.opening)) continue;
        ReportRead read = form.read(s, expired);
        return Step{read.length, std::nullopt, read.mouse};
    }
    return std::nullopt;
}

KeyDecoder::Step KeyDecoder::singleShift(std::string_view s, bool expired) const {
    if (s.size() == 2) return expired ? Step{2, altKey('O')} : Step{};
    size_t i = 2;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i < maxSequence) ++i;
    if (i == s.size()) return expired ? Step{s.size(), std::nullopt} : Step{};
    auto final = static_cast<uint8_t>(s[i]);
    if (!isFinal(final)) return {i, std::nullopt};
    return {i + 1, std::nullopt};
}

KeyDecoder::Step KeyDecoder::terminalString(std::string_view s, bool expired) const {
    // Alone, the opening is Alt with its letter, as typed.
    if (s.size() == 2) return expired ? Step{2, altKey(static_cast<uint8_t>(s[1]))} : Step{};
    for (size_t i = 2; i < s.size(); ++i) {
        auto c = static_cast<uint8_t>(s[i]);
        if (c == bel) return {i + 1, std::nullopt};
        if (c != esc) continue;
        if (i + 1 == s.size()) break;
        // ESC \ ends it; any other Esc cuts it short and starts anew.
        return {s[i + 1] == '\\' ? i + 2 : i, std::nullopt};
    }
    return expired ? Step{s.size(), std::nullopt} : Step{};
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
        case 'h':
        case 'H':
            return {2, keys::ctrlHome};
        case 'e':
        case 'E':
            return {2, keys::ctrlEnd};
        case 'c':
        case 'C':
            mods = ctrlModifier;
            break;
        case 'a':
        case 'A':
            mods = altModifier;
            break;
        case 's':
        case 'S':
            mods = shiftModifier;
            break;
        default:
            return {1, std::nullopt};  // not a fallback: the next byte is a key as it is
    }
    if (s.size() == 2) return {};
    if (int n = digit(s[2])) return {3, withModifiers(keys::f(n), mods)};
    return {2, std::nullopt};
}

KeyDecoder::Step KeyDecoder::utf8(std::string_view s, bool expired) const {
    const Utf8Step c = decodeUtf8(s);
    switch (c.kind) {
        case Utf8Step::Kind::incomplete:
            return expired ? Step{c.length, std::nullopt} : Step{};
        case Utf8Step::Kind::invalid:
            return {c.length, std::nullopt};
        case Utf8Step::Kind::character:
            break;
    }
    if (auto b = cp437FromUnicode(c.code)) return {c.length, keys::character(*b)};
    return {c.length, std::nullopt};
}

}  // namespace pc::terminal
