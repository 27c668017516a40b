// The mouse reports the decoder reads: SGR and X10 presses, releases and
// wheel steps become mouse events, never keys; a malformed report, one off
// the 80 x 25 screen or of a button the PC's mouse lacks is dropped whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/machine/key_codes.h"
#include "pc/terminal/key_decoder.h"

namespace {

using pc::MouseEvent;
using pc::terminal::KeyDecoder;
using Millis = std::chrono::milliseconds;
namespace keys = pc::keys;
using Kind = MouseEvent::Kind;

constexpr int left = MouseEvent::leftButton, right = MouseEvent::rightButton,
              middle = MouseEvent::middleButton, any = MouseEvent::anyButton;

// An event at the 1-based row and column of the screen.
MouseEvent at(Kind kind, int button, int row, int column) {
    return {kind, button, row - 1, column - 1};
}

struct Decoded {
    std::vector<pc::BiosKey> keys;
    std::vector<MouseEvent> mouse;
    bool operator==(const Decoded&) const = default;
};

Decoded takeAll(KeyDecoder& d) {
    Decoded out;
    while (auto k = d.take()) out.keys.push_back(*k);
    while (auto m = d.takeMouseEvent()) out.mouse.push_back(*m);
    return out;
}

struct ReportCase {
    const char* name;
    std::string bytes;
    std::vector<MouseEvent> mouse;  // none: dropped whole
};

void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.name;
}

class MouseReports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(MouseReports, BecomeMouseEventsOrNothingAndNeverAKey) {
    const ReportCase& c = GetParam();
    // A key after the report still arrives, whole.
    KeyDecoder whole;
    whole.feed(c.bytes + "z", Millis(0));
    whole.expire(Millis(1000));
    EXPECT_EQ(takeAll(whole), (Decoded{{keys::character('z')}, c.mouse}));

    KeyDecoder single;
    for (size_t i = 0; i < c.bytes.size(); ++i) single.feed(c.bytes.substr(i, 1), Millis(i));
    single.expire(Millis(c.bytes.size() + 1000));
    EXPECT_EQ(takeAll(single), (Decoded{{}, c.mouse})) << "byte by byte";
}

// X10 bytes: 32 more than the button code, the column and the row.
std::string x10(int button, int column, int row) {
    return std::string("\033[M") + static_cast<char>(32 + button) + static_cast<char>(32 + column) +
           static_cast<char>(32 + row);
}

const ReportCase reportCases[] = {
    {"SGR press", "\033[<0;10;5M", {at(Kind::press, left, 5, 10)}},
    {"SGR release", "\033[<0;10;5m", {at(Kind::release, left, 5, 10)}},
    {"SGR right press", "\033[<2;80;25M", {at(Kind::press, right, 25, 80)}},
    {"SGR middle press", "\033[<1;1;1M", {at(Kind::press, middle, 1, 1)}},
    {"SGR press with Ctrl and Shift", "\033[<20;3;4M", {at(Kind::press, left, 4, 3)}},
    {"SGR wheel up", "\033[<64;40;12M", {at(Kind::wheelUp, left, 12, 40)}},
    {"SGR wheel down", "\033[<65;40;12M", {at(Kind::wheelDown, left, 12, 40)}},
    {"SGR click",
     "\033[<0;2;3M\033[<0;2;3m",
     {at(Kind::press, left, 3, 2), at(Kind::release, left, 3, 2)}},
    {"X10 press", x10(0, 10, 5), {at(Kind::press, left, 5, 10)}},
    {"X10 right press", x10(2, 80, 25), {at(Kind::press, right, 25, 80)}},
    {"X10 release", x10(3, 10, 5), {at(Kind::release, any, 5, 10)}},
    {"X10 wheel down", x10(65, 1, 1), {at(Kind::wheelDown, left, 1, 1)}},
    {"X10 place as UTF-8, beyond column 80", "\033[M \xc2\x80!", {}},
    // Malformed or out of reach: dropped whole.
    {"SGR column 81", "\033[<0;81;5M", {}},
    {"SGR row 26", "\033[<0;10;26M", {}},
    {"SGR column 0", "\033[<0;0;5M", {}},
    {"SGR huge numbers", "\033[<0;99999999999999999999;5M", {}},
    {"SGR huge button", "\033[<4294967296;1;1M", {}},
    {"SGR missing row", "\033[<0;10M", {}},
    {"SGR missing column", "\033[<0;;5M", {}},
    {"SGR missing button", "\033[<;10;5M", {}},
    {"SGR nothing", "\033[<M", {}},
    {"SGR a field too many", "\033[<0;10;5;1M", {}},
    {"SGR sub-parameters", "\033[<0:1;10;5M", {}},
    {"SGR motion", "\033[<32;10;5M", {}},
    {"SGR motion without button", "\033[<35;10;5M", {}},
    {"SGR wheel left", "\033[<66;10;5M", {}},
    {"SGR extra button", "\033[<128;10;5M", {}},
    {"SGR wheel release", "\033[<65;10;5m", {}},
    {"SGR other final byte", "\033[<0;10;5H", {}},
    {"X10 motion", x10(32, 10, 5), {}},
    {"X10 column 81", x10(0, 81, 5), {}},
    {"X10 row 0", x10(0, 10, 0), {}},
    {"urxvt form (not asked for)", "\033[32;10;5M", {}},
};

INSTANTIATE_TEST_SUITE_P(Decoder, MouseReports, ::testing::ValuesIn(reportCases),
                         [](const auto& param) {
                             std::string name;
                             for (char c : std::string(param.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

TEST(MouseReportsCutShort, AreDroppedOnceTheDelayIsOverAndTheNextKeyStartsAnew) {
    for (std::string unfinished : {"\033[<0;10;5", "\033[<", "\033[M !"}) {
        KeyDecoder d;
        d.feed(unfinished, Millis(0));
        d.feed("z", Millis(1000));
        EXPECT_EQ(takeAll(d), (Decoded{{keys::character('z')}, {}}))
            << testing::PrintToString(unfinished);
    }
}

TEST(MouseReportFlood, NeitherHoldsUpTheKeysNorGrowsWithoutBound) {
    std::string flood;
    for (int i = 0; i < 10'000; ++i)
        flood += "\033[<0;" + std::to_string(1 + i % 80) + ";" + std::to_string(1 + i % 25) +
                 (i % 2 ? "m" : "M");
    flood += "\033OP";
    // At once, and in the pieces a terminal read gives.
    KeyDecoder whole;
    whole.feed(flood, Millis(0));
    EXPECT_EQ(whole.mouseEventsQueued(), KeyDecoder::maxQueuedMouse);
    EXPECT_EQ(whole.take(), keys::f(1));
    EXPECT_FALSE(whole.takeOverflow()) << "no key was lost";

    KeyDecoder pieces;
    for (size_t i = 0; i < flood.size(); i += 4096) {
        pieces.feed(flood.substr(i, 4096), Millis(0));
        ASSERT_LE(pieces.mouseEventsQueued(), KeyDecoder::maxQueuedMouse);
        while (pieces.takeMouseEvent()) {
        }
    }
    EXPECT_EQ(pieces.take(), keys::f(1));
    EXPECT_FALSE(pieces.take());
}

TEST(MouseReportFlood, ClearForgetsTheEventsToo) {
    KeyDecoder d;
    d.feed("\033[<0;1;1M", Millis(0));
    d.clear();
    EXPECT_FALSE(d.takeMouseEvent());
}

}  // namespace
