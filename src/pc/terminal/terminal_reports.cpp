#include "pc/terminal/terminal_reports.h"

#include <array>

namespace pc::terminal {

namespace {

constexpr int screenColumns = 80, screenRows = 25;
// Parameters beyond this count as too large; no place on the screen needs it.
constexpr int largestNumber = 9999;

// The button byte of both forms: the low two bits the button (3 a release
// without one, in the X10 form), 4, 8 and 16 Shift, Meta and Ctrl, 32
// motion, 64 the wheel (64 up, 65 down); 128 and beyond extra buttons.
constexpr int modifierBits = 4 | 8 | 16;
constexpr int motionBit = 32;
constexpr int wheelBit = 64;

// The mouse driver's number of a report's button: 0 left, 1 middle, 2 right.
constexpr std::array<int, 3> driverButton = {MouseEvent::leftButton, MouseEvent::middleButton,
                                             MouseEvent::rightButton};

bool onScreen(int column, int row) {
    return column >= 1 && column <= screenColumns && row >= 1 && row <= screenRows;
}

// The event of button code `b` at the 1-based `column` and `row`; `pressed`
// false for a release. None for motion, an unknown button or a place off
// the screen.
std::optional<MouseEvent> eventOf(int b, int column, int row, bool pressed, bool x10) {
    if (!onScreen(column, row) || b < 0) return std::nullopt;
    b &= ~modifierBits;
    MouseEvent e;
    e.row = row - 1;
    e.column = column - 1;
    if (b == wheelBit || b == wheelBit + 1) {
        if (!pressed) return std::nullopt;  // a wheel has no release
        e.kind = b == wheelBit ? MouseEvent::Kind::wheelUp : MouseEvent::Kind::wheelDown;
        return e;
    }
    if (x10 && b == 3) {
        e.kind = MouseEvent::Kind::release;
        e.button = MouseEvent::anyButton;
        return e;
    }
    if (b > 2) return std::nullopt;  // motion, the wheel's sideways steps, extra buttons
    e.kind = pressed ? MouseEvent::Kind::press : MouseEvent::Kind::release;
    e.button = driverButton[static_cast<size_t>(b)];
    return e;
}

// ESC [ < b ; x ; y M (a press) or m (a release), x the column and y the row.
ReportRead readSgr(std::string_view s, bool expired) {
    constexpr size_t paramsStart = 3;
    constexpr uint8_t esc = 0x1B;
    size_t i = paramsStart;
    while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x3F) ++i;
    if (i == s.size()) return expired ? ReportRead::dropped(s.size()) : ReportRead::needMore();
    auto final = static_cast<uint8_t>(s[i]);
    // Broken off: by an Esc, which starts anew, or by a byte that has no
    // place in it, which goes with it.
    if (final == esc) return ReportRead::dropped(i);
    if (final < 0x40 || final > 0x7E) return ReportRead::dropped(i + 1);
    const ReportRead whole = ReportRead::dropped(i + 1);
    if (final != 'M' && final != 'm') return whole;
    int numbers[3] = {-1, -1, -1};
    size_t field = 0;
    for (size_t k = paramsStart; k < i; ++k) {
        char c = s[k];
        if (c == ';') {
            if (numbers[field] < 0 || ++field == 3) return whole;
            continue;
        }
        if (c < '0' || c > '9') return whole;
        int& n = numbers[field];
        n = (n < 0 ? 0 : n) * 10 + (c - '0');
        if (n > largestNumber) return whole;
    }
    if (field != 2 || numbers[2] < 0) return whole;
    return ReportRead::of(i + 1, eventOf(numbers[0], numbers[1], numbers[2], final == 'M', false));
}

// ESC [ M and three bytes, each 32 more than its number: button, column,
// row. Each may come as a UTF-8 character where the terminal encodes them so.
ReportRead readX10(std::string_view s, bool expired) {
    size_t i = 3;
    int values[3];
    for (int& value : values) {
        if (i == s.size()) return expired ? ReportRead::dropped(i) : ReportRead::needMore();
        auto b = static_cast<uint8_t>(s[i++]);
        value = b;
        if (b >= 0xC2 && b <= 0xDF) {
            if (i == s.size()) return expired ? ReportRead::dropped(i) : ReportRead::needMore();
            auto next = static_cast<uint8_t>(s[i]);
            if ((next & 0xC0) == 0x80) {
                value = ((b & 0x1F) << 6) | (next & 0x3F);
                ++i;
            }
        }
        value -= 32;
    }
    return ReportRead::of(i, eventOf(values[0], values[1], values[2], (values[0] & 3) != 3, true));
}

constexpr ReportForm forms[] = {
    {"\033[<", readSgr},
    {"\033[M", readX10},
};

}  // namespace

std::span<const ReportForm> reportForms() {
    return forms;
}

}  // namespace pc::terminal
