#include "pc/terminal/screen_writer.h"

#include <curses.h>
#include <term.h>

#include <algorithm>

namespace pc::terminal {

namespace {

// A capability as terminfo gives it, padding ("$<5>") and parameters in.
std::string capability(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

// tputs hands its bytes to a function of one byte: they go into this string.
std::string* paddedInto = nullptr;

int appendPadded(int byte) {
    paddedInto->push_back(static_cast<char>(byte));
    return byte;
}

// The bytes of a terminfo string as they go to the terminal: tputs takes
// its padding out, or makes it the pad bytes a slow line needs; never the
// "$<5>" itself.
std::string padded(const char* s) {
    std::string out;
    if (s == nullptr || *s == '\0') return out;
    paddedInto = &out;
    tputs(s, 1, appendPadded);
    paddedInto = nullptr;
    return out;
}

std::string fixedString(const char* name) {
    return padded(capability(name).c_str());
}

std::string withNumber(const std::string& format, int n) {
    if (format.empty()) return {};
    return padded(tiparm(format.c_str(), n));
}

std::string withPlace(const std::string& format, int row, int column) {
    if (format.empty()) return {};
    return padded(tiparm(format.c_str(), row, column));
}

// The acsc pairs: each line-drawing character of the VT100 set, and the
// byte that shows it on this terminal in its alternate set. Only printable
// ASCII is taken: another byte (the ansi entry's CP437 bytes) would be
// misread by a terminal that speaks the locale's character set.
std::string lineDrawingPairs(const std::string& acsc) {
    std::string pairs;
    for (size_t i = 0; i + 1 < acsc.size(); i += 2) {
        auto shown = static_cast<unsigned char>(acsc[i + 1]);
        if (shown >= 0x20 && shown < 0x7F) pairs += acsc.substr(i, 2);
    }
    return pairs;
}

// DECSCUSR shapes: a blinking block and a blinking underline, as a PC's cursor blinks.
constexpr int blockShape = 1;
constexpr int underlineShape = 3;

}  // namespace

void ScreenWriter::open() {
    cup_ = capability("cup");
    cub1_ = fixedString("cub1");
    cub_ = capability("cub");
    cuf_ = capability("cuf");
    civis_ = fixedString("civis");
    cnorm_ = fixedString("cnorm");
    ss_ = capability("Ss");
    se_ = fixedString("Se");
    sgr0_ = fixedString("sgr0");
    clear_ = fixedString("clear");
    bel_ = fixedString("bel");
    if (bel_.empty()) bel_ = "\a";
    setaf_ = capability("setaf");
    setab_ = capability("setab");
    bold_ = fixedString("bold");
    smul_ = fixedString("smul");
    rev_ = fixedString("rev");
    blink_ = fixedString("blink");
    smcup_ = fixedString("smcup");
    rmcup_ = fixedString("rmcup");
    smacs_ = fixedString("smacs");
    rmacs_ = fixedString("rmacs");
    enacs_ = fixedString("enacs");
    lineDrawing_ =
        smacs_.empty() || rmacs_.empty() ? std::string() : lineDrawingPairs(capability("acsc"));
    // Attributes off take the alternate set with them where sgr0 holds rmacs.
    sgr0EndsAlternate_ = !rmacs_.empty() && sgr0_.find(rmacs_) != std::string::npos;
    alternateUsed_ = false;
    keptMoves_.fill({});
    autoMargins_ = tigetflag("am") > 0;
    eatsNewline_ = tigetflag("xenl") > 0;
    colourCount_ = std::max(tigetnum("colors"), 0);
    for (int n = 0; n < 16; ++n)
        foregrounds_[n] = n < colourCount_ ? withNumber(setaf_, n) : std::string();
    for (int n = 0; n < 8; ++n)
        backgrounds_[n] = n < colourCount_ ? withNumber(setab_, n) : std::string();
    forget();
}

void ScreenWriter::forget() {
    row_ = column_ = -1;
    lookKnown_ = false;
    cursor_ = -1;
    alternate_ = -1;
}

std::string ScreenWriter::alternateCharacter(char lineDrawing) const {
    for (size_t i = 0; i + 1 < lineDrawing_.size(); i += 2)
        if (lineDrawing_[i] == lineDrawing) return lineDrawing_.substr(i + 1, 1);
    return {};
}

void ScreenWriter::useAlternateSet() {
    alternateUsed_ = !lineDrawing_.empty();
}

void ScreenWriter::clearScreen() {
    resetLook();
    out_ += clear_.empty() ? withPlace(cup_, 0, 0) + "\033[2J" : clear_;
    row_ = column_ = 0;
}

[[gnu::hot]] const std::string& ScreenWriter::moveBytes(Move move, int a, int b) const {
    // Each move has its slot, by its place on the screen: the one look
    // finds it or takes the slot over.
    const size_t slot =
        (static_cast<size_t>(move) * 7 + static_cast<size_t>(a) * 80 + static_cast<size_t>(b)) %
        keptMoves_.size();
    KeptMove& kept = keptMoves_[slot];
    if (kept.move == move && kept.a == a && kept.b == b) return kept.bytes;
    kept.move = move;
    kept.a = a;
    kept.b = b;
    switch (move) {
        case Move::place:
            kept.bytes = withPlace(cup_, a, b);
            break;
        case Move::back:
            kept.bytes = withNumber(cub_, a);
            break;
        case Move::forward:
            kept.bytes = withNumber(cuf_, a);
            break;
    }
    return kept.bytes;
}

[[gnu::hot]] std::string ScreenWriter::moveString(int row, int column) const {
    const bool sameRow = positionKnown() && row == row_;
    const int by = column - column_;
    // One step back in one byte (a clock's next second): no move is shorter.
    if (sameRow && by == -1 && cub1_.size() == 1) return cub1_;
    std::string best = moveBytes(Move::place, row, column);
    if (!sameRow) return best;
    auto consider = [&best](const std::string& candidate) {
        if (!candidate.empty() && candidate.size() < best.size()) best = candidate;
    };
    if (by < 0) {
        if (!cub1_.empty() && -by <= 4) {
            std::string steps;
            for (int i = 0; i < -by; ++i) steps += cub1_;
            consider(steps);
        }
        consider(moveBytes(Move::back, -by));
    } else if (by > 0) {
        consider(moveBytes(Move::forward, by));
    }
    return best;
}

[[gnu::hot]] void ScreenWriter::moveTo(int row, int column) {
    if (positionKnown() && row == row_ && column == column_) return;
    out_ += moveString(row, column);
    row_ = row;
    column_ = column;
}

size_t ScreenWriter::moveCost(int row, int column) const {
    if (positionKnown() && row == row_ && column == column_) return 0;
    return moveString(row, column).size();
}

void ScreenWriter::resetLook() {
    out_ += sgr0_;
    look_ = Look{};
    lookKnown_ = true;
    if (sgr0EndsAlternate_)
        alternate_ = 0;
    else if (alternate_ == 1)
        alternate_ = -1;
}

void ScreenWriter::setAlternate(bool alternate) {
    if (!alternateUsed_ || alternate_ == (alternate ? 1 : 0)) return;
    out_ += alternate ? smacs_ : rmacs_;
    alternate_ = alternate ? 1 : 0;
}

[[gnu::hot]] void ScreenWriter::setLook(const Look& look) {
    if (lookKnown_ && look == look_) return;
    // Attributes go off only all at once, and take the colours with them.
    bool offNeeded = !lookKnown_ || (look_.bold && !look.bold) ||
                     (look_.underline && !look.underline) || (look_.reverse && !look.reverse) ||
                     (look_.blink && !look.blink) ||
                     (look.foreground < 0 && look_.foreground >= 0) ||
                     (look.background < 0 && look_.background >= 0);
    if (offNeeded) resetLook();
    if (look.bold && !look_.bold) out_ += bold_;
    if (look.underline && !look_.underline) out_ += smul_;
    if (look.reverse && !look_.reverse) out_ += rev_;
    if (look.blink && !look_.blink) out_ += blink_;
    if (look.foreground >= 0 && look.foreground < 16 && look.foreground != look_.foreground)
        out_ += foregrounds_[look.foreground];
    if (look.background >= 0 && look.background < 8 && look.background != look_.background)
        out_ += backgrounds_[look.background];
    look_ = look;
    lookKnown_ = true;
}

[[gnu::hot]] void ScreenWriter::put(const Look& look, std::string_view glyph, bool alternate) {
    setLook(look);
    setAlternate(alternate);
    out_ += glyph;
    if (!positionKnown()) return;
    // After the last column the cursor waits to wrap: where it is then
    // differs between terminals.
    if (++column_ >= width_) row_ = column_ = -1;
}

[[gnu::hot]] void ScreenWriter::setCursor(CursorLook look) {
    int wanted = static_cast<int>(look);
    if (cursor_ == wanted) return;
    if (look == CursorLook::hidden) {
        out_ += civis_;
    } else {
        if (cursor_ < 0 || cursor_ == static_cast<int>(CursorLook::hidden)) out_ += cnorm_;
        out_ += withNumber(ss_, look == CursorLook::block ? blockShape : underlineShape);
    }
    cursor_ = wanted;
}

void ScreenWriter::ringBell() {
    out_ += bel_;
}

[[gnu::hot]] std::string ScreenWriter::take() {
    std::string bytes;
    bytes.swap(out_);
    return bytes;
}

std::string ScreenWriter::takeString() const {
    return smcup_ + (alternateUsed_ ? enacs_ : std::string());
}

std::string ScreenWriter::restoreString() const {
    return (alternateUsed_ ? rmacs_ : std::string()) + sgr0_ + cnorm_ + se_ + rmcup_;
}

}  // namespace pc::terminal
