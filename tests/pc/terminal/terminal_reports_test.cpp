// The mouse reports the decoder reads: SGR and X10 presses, releases and
// wheel steps become mouse events, never keys; a malformed report, one off
// the 80 x 25 screen or of a button the PC's mouse lacks is dropped whole,
// so that nothing of it is typed. Keys and mouse events leave the decoder
// in the order their bytes came.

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
    while (auto input = d.take()) {
        if (auto* k = std::get_if<pc::BiosKey>(&*input)) out.keys.push_back(*k);
        if (auto* m = std::get_if<MouseEvent>(&*input)) out.mouse.push_back(*m);
    }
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
    // After ESC [ <, the bytes 20h-3Fh belong to the report in any order:
    // none of them is typed.
    {"SGR negative button", "\033[<-1;30;7M", {}},
    {"SGR negative row", "\033[<0;30;-7m", {}},
    {"SGR private marker inside", "\033[<0;?10;5M", {}},
    {"SGR intermediate bytes", "\033[<0;10;5 $M", {}},
    {"SGR punctuation only", "\033[<!\"#%&'()*+,-./:<=>?M", {}},
    // Broken off: a control byte goes with it, an Esc starts anew.
    {"SGR broken off by CR", "\033[<0;10;5\r", {}},
    {"SGR broken off by a NUL", std::string("\033[<0;1\0", 7), {}},
    {"SGR broken off by DEL", "\033[<0;10;\x7f", {}},
    {"SGR broken off by a UTF-8 byte", "\033[<0;1\xc3\xa9", {}},
    {"SGR broken off by Esc, a report after it",
     "\033[<0;1\033[<0;10;5M",
     {at(Kind::press, left, 5, 10)}},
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

// A flood of reports drops mouse events beyond the queue's room, never a
// key: the key typed after it comes once the events kept have been taken.
TEST(MouseReportFlood, DropsMouseEventsNeverKeys) {
    std::string flood;
    for (int i = 0; i < 10'000; ++i)
        flood += "\033[<0;" + std::to_string(1 + i % 80) + ";" + std::to_string(1 + i % 25) +
                 (i % 2 ? "m" : "M");
    flood += "\033OP";
    // At once, and in the pieces a terminal read gives.
    KeyDecoder whole;
    whole.feed(flood, Millis(0));
    EXPECT_EQ(whole.mouseEventsQueued(), KeyDecoder::maxQueuedMouse);
    Decoded all = takeAll(whole);
    EXPECT_EQ(all.keys, std::vector<pc::BiosKey>{keys::f(1)});
    EXPECT_EQ(all.mouse.size(), KeyDecoder::maxQueuedMouse);
    EXPECT_FALSE(whole.takeOverflow()) << "no key was lost";

    KeyDecoder pieces;
    std::vector<pc::BiosKey> keysSeen;
    for (size_t i = 0; i < flood.size(); i += 4096) {
        pieces.feed(flood.substr(i, 4096), Millis(0));
        ASSERT_LE(pieces.mouseEventsQueued(), KeyDecoder::maxQueuedMouse);
        Decoded piece = takeAll(pieces);
        keysSeen.insert(keysSeen.end(), piece.keys.begin(), piece.keys.end());
    }
    EXPECT_EQ(keysSeen, std::vector<pc::BiosKey>{keys::f(1)});
}

// Keys and reports come out in the order their bytes came; steps of the
// wheel one after the other are one event of that many steps.
TEST(MouseReportOrder, KeysAndEventsInArrivalOrder) {
    using pc::terminal::DecodedInput;
    KeyDecoder d;
    d.feed(
        "\033[<0;30;6M\033[<0;30;6m\033[18~x\033[<65;1;1M\033[<65;2;2M\033[<65;3;3M"
        "\033[B\033[<64;1;1M",
        Millis(0));
    MouseEvent wheelDown = at(Kind::wheelDown, left, 3, 3);
    wheelDown.steps = 3;
    const std::vector<DecodedInput> expected = {
        at(Kind::press, left, 6, 30),
        at(Kind::release, left, 6, 30),
        keys::f(7),
        keys::character('x'),
        wheelDown,
        keys::down,
        at(Kind::wheelUp, left, 1, 1),
    };
    std::vector<DecodedInput> got;
    while (auto input = d.take()) got.push_back(*input);
    EXPECT_EQ(got, expected);
}

// The decoder knows whether a press waits for its release, for the
// hand-back of the terminal.
TEST(MouseReportOrder, APressWithoutItsReleaseIsAButtonHeld) {
    KeyDecoder d;
    EXPECT_FALSE(d.buttonHeld());
    d.feed("\033[<0;30;6M", Millis(0));
    EXPECT_TRUE(d.buttonHeld());
    d.clear();
    EXPECT_TRUE(d.buttonHeld()) << "the terminal still holds it";
    d.feed("\033[<2;30;6M\033[<0;30;6m", Millis(10));
    EXPECT_TRUE(d.buttonHeld()) << "the right button";
    d.feed("\033[M#!!", Millis(20));  // X10: the release of every button
    EXPECT_FALSE(d.buttonHeld());
}

TEST(MouseReportFlood, ClearForgetsTheEventsToo) {
    KeyDecoder d;
    d.feed("\033[<0;1;1M", Millis(0));
    d.clear();
    EXPECT_FALSE(d.take());
}

}  // namespace
