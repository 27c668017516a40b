#include "pc/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <mutex>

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

bool opensReport(std::string_view s) {
    for (const ReportForm& form : reportForms())
        if (s.starts_with(form.opening)) return true;
    return false;
}

bool isWheel(const MouseEvent& e) {
    return e.kind == MouseEvent::Kind::wheelUp || e.kind == MouseEvent::Kind::wheelDown;
}

}  // namespace

std::shared_ptr<const KeyDecoder::SequenceTable> KeyDecoder::tableOf(TerminalFamily family) {
    // Every family's forms, the lowest ranking first, so that a later one
    // wins where families differ; the terminal's own family last of all.
    auto build = [](TerminalFamily own) {
        auto table = std::make_shared<SequenceTable>();
        auto addFamily = [&](TerminalFamily f) {
            for (const KeyForm& form : keyForms())
                if (form.family == f) table->add(form.sequence, form.key);
        };
        for (size_t i = familyCount; i-- > 0;)
            if (terminalFamilies[i].family != own) addFamily(terminalFamilies[i].family);
        addFamily(own);
        return std::shared_ptr<const SequenceTable>(std::move(table));
    };
    // A program needs the table of its terminal's family only: each is built
    // the first time a decoder of that family is made.
    static std::array<std::once_flag, familyCount> once;
    static std::array<std::shared_ptr<const SequenceTable>, familyCount> tables;
    const size_t index = familyIndex(family);
    std::call_once(once[index], [&] { tables[index] = build(family); });
    return tables[index];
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

void KeyDecoder::setSuspendCharacter(uint8_t byte, bool mayStop) {
    suspend_ = Suspend{byte, mayStop};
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
    if (state_ == State::paste) {
        // A paste whose end never came may be cut: none of it is taken.
        if (now - lastByte_ < pasteDelay) return;
        pending_.clear();
        endPaste(false);
        return;
    }
    if (now - lastByte_ < escapeWait_) return;
    state_ = State::ground;
    if (!pending_.empty()) decode(true);
}

[[gnu::hot]] std::optional<KeyDecoder::Millis> KeyDecoder::deadline() const {
    // The fallback prefix waits for its key however long it takes.
    if (state_ == State::paste) return lastByte_ + pasteDelay;
    if (pending_.empty() || static_cast<uint8_t>(pending_[0]) == fallbackPrefixByte)
        return std::nullopt;
    return lastByte_ + escapeWait_;
}

[[gnu::hot]] std::optional<DecodedInput> KeyDecoder::take() {
    if (queue_.empty()) return std::nullopt;
    DecodedInput input = queue_.front();
    queue_.pop_front();
    if (std::holds_alternative<BiosKey>(input)) --keysQueued_;
    if (std::holds_alternative<MouseEvent>(input)) --mouseQueued_;
    return input;
}

bool KeyDecoder::takeOverflow() {
    bool was = overflowed_;
    overflowed_ = false;
    return was;
}

void KeyDecoder::clear() {
    pending_.clear();
    queue_.clear();
    keysQueued_ = mouseQueued_ = 0;
    state_ = State::ground;
    pasted_.clear();
}

void KeyDecoder::queueKey(BiosKey key) {
    if (keysQueued_ >= maxQueued) {
        overflowed_ = true;
        return;
    }
    queue_.emplace_back(key);
    ++keysQueued_;
}

void KeyDecoder::queueMouse(const MouseEvent& event) {
    // What the buttons do is followed even when the queue has no room.
    if (event.kind == MouseEvent::Kind::press && event.button >= 0)
        buttonsHeld_ |= 1u << event.button;
    if (event.kind == MouseEvent::Kind::release)
        buttonsHeld_ = event.button >= 0 ? buttonsHeld_ & ~(1u << event.button) : 0;
    // Steps of the wheel one after the other are one turn of it.
    if (isWheel(event) && !queue_.empty()) {
        auto* last = std::get_if<MouseEvent>(&queue_.back());
        if (last && last->kind == event.kind) {
            last->steps = std::min(last->steps + event.steps, maxWheelSteps);
            last->row = event.row;
            last->column = event.column;
            return;
        }
    }
    if (mouseQueued_ >= maxQueuedMouse) return;
    queue_.emplace_back(event);
    ++mouseQueued_;
}

void KeyDecoder::deliver(const DecodedInput& input) {
    if (state_ == State::paste) {
        // A paste's keys wait for its end.
        if (const BiosKey* key = std::get_if<BiosKey>(&input))
            if (pasted_.size() <= maxQueued) pasted_.push_back(*key);
        return;
    }
    if (const BiosKey* key = std::get_if<BiosKey>(&input))
        queueKey(*key);
    else if (const MouseEvent* event = std::get_if<MouseEvent>(&input))
        queueMouse(*event);
    else
        queue_.push_back(input);
}

void KeyDecoder::endPaste(bool whole) {
    state_ = State::ground;
    if (whole && pasted_.size() <= maxQueued - keysQueued_)
        for (BiosKey key : pasted_) queueKey(key);
    else
        overflowed_ = true;
    pasted_.clear();
}

void KeyDecoder::decode(bool expired) {
    size_t at = 0;
    while (at < pending_.size()) {
        Step s = next(std::string_view(pending_).substr(at), expired);
        if (s.result == Step::Result::needMore) break;
        at += s.length;
        if (s.result == Step::Result::input) deliver(s.input);
    }
    pending_.erase(0, at);
}

KeyDecoder::Step KeyDecoder::next(std::string_view s, bool expired) {
    switch (state_) {
        case State::ground:
            break;
        case State::paste:
            return inPaste(s, expired);
        case State::skippingSequence:
        case State::skippingReport:
            return skipSequence(s, expired);
        case State::skippingString:
            return skipString(s, expired);
    }
    return ground(s, expired);
}

KeyDecoder::Step KeyDecoder::ground(std::string_view s, bool expired) {
    if (s.starts_with(pasteStart)) {
        state_ = State::paste;
        return Step::dropped(pasteStart.size());
    }
    Step found = step(s, expired);
    if (found.result != Step::Result::needMore) return found;
    // Too long to keep waiting for its end: the rest of it is skipped.
    const bool isString = opensString(s);
    if (s.size() <= (isString ? maxString : maxSequence)) return found;
    state_ = isString         ? State::skippingString
             : opensReport(s) ? State::skippingReport
                              : State::skippingSequence;
    return Step::dropped(s.size());
}

KeyDecoder::Step KeyDecoder::inPaste(std::string_view s, bool expired) {
    if (s.starts_with(pasteEnd)) {
        endPaste(true);
        return Step::dropped(pasteEnd.size());
    }
    // Perhaps the beginning of the end.
    if (pasteEnd.starts_with(s) && !expired) return Step::needMore();
    auto c = static_cast<uint8_t>(s[0]);
    if (c >= 0x80) return character(s, expired);
    // Control bytes, and so every escape sequence, are no key in a paste.
    if (c < 0x20 || c == 0x7F) return Step::dropped(1);
    return Step::of(1, keys::character(c));
}

KeyDecoder::Step KeyDecoder::skipSequence(std::string_view s, bool expired) {
    // Its parameters and intermediates, then its final byte.
    size_t n = 0;
    while (n < s.size() && static_cast<uint8_t>(s[n]) >= 0x20 && static_cast<uint8_t>(s[n]) <= 0x3F)
        ++n;
    if (n > 0) return Step::dropped(n);
    const bool report = state_ == State::skippingReport;
    state_ = State::ground;
    auto c = static_cast<uint8_t>(s[0]);
    // A byte that has no place in it breaks it off: in a mouse report it
    // goes with it (unless it is an Esc), elsewhere it counts on its own.
    if (isFinal(c) || (report && c != esc)) return Step::dropped(1);
    return ground(s, expired);
}

KeyDecoder::Step KeyDecoder::skipString(std::string_view s, bool expired) {
    // Up to its end: BEL or ESC \; any other Esc cuts it short and starts anew.
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<uint8_t>(s[i]);
        if (c == bel) {
            state_ = State::ground;
            return Step::dropped(i + 1);
        }
        if (c != esc) continue;
        if (i > 0) return Step::dropped(i);
        if (s.size() == 1) return Step::needMore();
        state_ = State::ground;
        if (s[1] == '\\') return Step::dropped(2);
        return ground(s, expired);
    }
    return Step::dropped(s.size());
}

KeyDecoder::Step KeyDecoder::step(std::string_view s, bool expired) const {
    auto c = static_cast<uint8_t>(s[0]);
    if (c == esc) return escapeSequence(s, expired);
    if (suspend_ && c == suspend_->byte)
        return suspend_->mayStop ? Step::of(1, SuspendRequest{}) : Step::dropped(1);
    if (c == fallbackPrefixByte) return fallbackPrefix(s);
    if (c >= 0x80) return character(s, expired);
    return Step::key(1, plainByte(c));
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
    if (s.size() == 1) return expired ? Step::key(1, keys::escape) : Step::needMore();
    Lookup known = lookUp(s, expired);
    if (known.length) return Step::key(known.length, known.key);
    if (known.waiting) return Step::needMore();
    auto next = static_cast<uint8_t>(s[1]);
    if (next == '[') return controlSequence(s, expired, 0);
    if (next == 'O') return singleShift(s, expired);
    if (opensString(s)) return terminalString(s, expired);
    if (next == esc) {
        // Esc before a sequence is Alt with that key; before anything else
        // the first Esc is a key of its own.
        if (s.size() == 2) return expired ? Step::key(1, keys::escape) : Step::needMore();
        auto third = static_cast<uint8_t>(s[2]);
        if (third != '[' && third != 'O') return Step::key(1, keys::escape);
        std::string_view inner = s.substr(1);
        Lookup alt = lookUp(inner, expired);
        if (alt.length) return Step::key(1 + alt.length, withModifiers(alt.key, altModifier));
        if (alt.waiting) return Step::needMore();
        Step other = third == '[' ? controlSequence(inner, expired, altModifier)
                                  : singleShift(inner, expired);
        if (other.result != Step::Result::needMore) ++other.length;
        return other;
    }
    if (next >= 0x80) {
        // Alt with a non-ASCII character means nothing to the PC.
        Step inner = character(s.substr(1), expired);
        if (inner.result == Step::Result::needMore) return inner;
        return Step::dropped(1 + inner.length);
    }
    return Step::key(2, altKey(next));
}

KeyDecoder::Step KeyDecoder::controlSequence(std::string_view s, bool expired,
                                             int extraModifiers) const {
    if (s.size() == 2) return expired ? Step::key(2, altKey('[')) : Step::needMore();
    if (auto read = report(s, expired)) return *read;
    if (s[2] == '[') {
        // The Linux console's CSI [ letter, when it is no F-key.
        if (s.size() == 3) return expired ? Step::dropped(3) : Step::needMore();
        return Step::dropped(isFinal(static_cast<uint8_t>(s[3])) ? 4 : 3);
    }
    size_t i = 2;
    while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
    size_t paramsEnd = i;
    std::string_view params = s.substr(2, paramsEnd - 2);
    // rxvt ends its Shift forms with $, which is otherwise an intermediate byte.
    if (i < s.size() && s[i] == '$' && onlyDigits(params)) return Step::dropped(i + 1);
    while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
    if (i == s.size()) return expired ? Step::dropped(s.size()) : Step::needMore();
    auto final = static_cast<uint8_t>(s[i]);
    // Broken off by a byte that has no place in a sequence: drop what came
    // before it, and the byte starts anew.
    if (!isFinal(final)) return Step::dropped(i);
    if (i > maxSequence || i != paramsEnd) return Step::dropped(i + 1);
    return Step::key(i + 1, characterReport(params, final, extraModifiers));
}

std::optional<KeyDecoder::Step> KeyDecoder::report(std::string_view s, bool expired) {
    for (const ReportForm& form : reportForms()) {
        if (!s.starts_with(form.opening)) continue;
        ReportRead read = form.read(s, expired);
        switch (read.result) {
            case ReportRead::Result::mouse:
                return Step::of(read.length, read.event);
            case ReportRead::Result::needMore:
                return Step::needMore();
            case ReportRead::Result::dropped:
                return Step::dropped(read.length);
        }
    }
    return std::nullopt;
}

KeyDecoder::Step KeyDecoder::singleShift(std::string_view s, bool expired) const {
    if (s.size() == 2) return expired ? Step::key(2, altKey('O')) : Step::needMore();
    size_t i = 2;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i < maxSequence) ++i;
    if (i == s.size()) return expired ? Step::dropped(s.size()) : Step::needMore();
    auto final = static_cast<uint8_t>(s[i]);
    if (!isFinal(final)) return Step::dropped(i);
    return Step::dropped(i + 1);
}

KeyDecoder::Step KeyDecoder::terminalString(std::string_view s, bool expired) const {
    // Alone, the opening is Alt with its letter, as typed.
    if (s.size() == 2)
        return expired ? Step::key(2, altKey(static_cast<uint8_t>(s[1]))) : Step::needMore();
    for (size_t i = 2; i < s.size(); ++i) {
        auto c = static_cast<uint8_t>(s[i]);
        if (c == bel) return Step::dropped(i + 1);
        if (c != esc) continue;
        if (i + 1 == s.size()) break;
        // ESC \ ends it; any other Esc cuts it short and starts anew.
        return Step::dropped(s[i + 1] == '\\' ? i + 2 : i);
    }
    return expired ? Step::dropped(s.size()) : Step::needMore();
}

KeyDecoder::Step KeyDecoder::fallbackPrefix(std::string_view s) const {
    auto digit = [](char d) {
        if (d >= '1' && d <= '9') return d - '0';
        return d == '0' ? 10 : 0;
    };
    if (s.size() == 1) return Step::needMore();
    if (int n = digit(s[1])) return Step::key(2, keys::f(n));
    int mods = 0;
    switch (s[1]) {
        case 'h':
        case 'H':
            return Step::key(2, keys::ctrlHome);
        case 'e':
        case 'E':
            return Step::key(2, keys::ctrlEnd);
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
            return Step::dropped(1);  // not a fallback: the next byte is a key as it is
    }
    if (s.size() == 2) return Step::needMore();
    if (int n = digit(s[2])) return Step::key(3, withModifiers(keys::f(n), mods));
    return Step::dropped(2);
}

KeyDecoder::Step KeyDecoder::character(std::string_view s, bool expired) const {
    const Utf8Step c = charset_.decode(s);
    switch (c.kind) {
        case Utf8Step::Kind::incomplete:
            return expired ? Step::dropped(c.length) : Step::needMore();
        case Utf8Step::Kind::invalid:
            return Step::dropped(c.length);
        case Utf8Step::Kind::character:
            break;
    }
    std::optional<BiosKey> key;
    if (auto b = cp437FromUnicode(c.code)) key = keys::character(*b);
    return Step::key(c.length, key);
}

}  // namespace pc::terminal
