/*
 * Feeds terminal bytes to a KeyDecoder and compares the BIOS keys that come out. Tests push bytes
 * with feed, let expire settle whatever still waits for more, and then drain the queue. The times
 * are made up by the tests and no clock is read, so a delay can be checked to the millisecond. A
 * decoder keeps half-read sequences, queued keys and the overflow sign from call to call, so most
 * table rows get a decoder of their own, and the tests that reuse one depend on what earlier steps
 * left in it.
 */
#include "pc/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "pc/machine/key_codes.h"
#include "pc/terminal/decoded_input.h"
#include "pc/terminal/terminfo_entry.h"
#include "pc/terminal/terminfo_keys.h"

namespace {

using pc::BiosKey;
using pc::terminal::KeyDecoder;
using Millis = std::chrono::milliseconds;
namespace keys = pc::keys;

using terminal_test::keysTaken;
using terminal_test::takeKey;

// Everything the decoder gives for `bytes` fed at once, once the Esc delay is over.
std::vector<BiosKey> decodeAll(KeyDecoder& decoder, std::string_view bytes, Millis at = Millis(0)) {
    // The decoder is the caller's and keeps its state, so keys queued by an earlier feed come out
    // in front of those for these bytes.
    decoder.feed(bytes, at);
    // One second is well past the Esc delay, so a lone Esc or a sequence cut short is settled
    // before the keys are read. Without this call "\033" alone would still be held back and the
    // list would be empty.
    decoder.expire(at + Millis(1000));
    // keysTaken passes over mouse events, so a mouse report gives an empty list here even if the
    // decoder hands on an event for it.
    return keysTaken(decoder);
}

// The same bytes arriving one at a time, 1 ms apart.
std::vector<BiosKey> decodeByteByByte(KeyDecoder& decoder, std::string_view bytes) {
    // A read boundary falls inside each sequence and multi-byte character. The 1 ms step is
    // shorter than the 10 ms that still joins Esc and x into Alt-X, so an Esc is not taken for a
    // key of its own on the way.
    for (size_t i = 0; i < bytes.size(); ++i) decoder.feed(bytes.substr(i, 1), Millis(i));
    decoder.expire(Millis(bytes.size() + 1000));
    return keysTaken(decoder);
}

using terminal_test::terminfoKeysOf;

// One row of the table: the bytes a terminal sends and the keys they must become. The terminal
// type picks both the decoder's family and the terminfo entry, so the same bytes can rightly
// expect different keys in two rows.
struct KeyCase {
    const char* term;
    const char* name;
    std::string bytes;
    std::vector<BiosKey> keys;  // none: the bytes are dropped whole
};

// The decoder as the terminal host builds it: its family's tables and the
// terminal's own key strings.
KeyDecoder decoderFor(const char* term) {
    KeyDecoder decoder(pc::terminal::familyOfTerminal(term));
    decoder.addTerminalKeys(terminfoKeysOf(term));
    return decoder;
}

// The fixture holds no state and is there to carry the parameter. Each KeyCase runs as a test of
// its own, so a row that fails or is skipped leaves the others to run.
class TerminalKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TerminalKeys, ArriveAsTheirBiosCode) {
    const KeyCase& c = GetParam();
    // A machine without this terminal's entry skips the row instead of failing it. The family
    // tables are checked without terminfo in EachFamilysTableStandsOnItsOwn.
    if (terminfoKeysOf(c.term).empty()) GTEST_SKIP() << "no terminfo entry for " << c.term;
    // Two decoders, so that nothing the first reading leaves behind can help or spoil the second.
    KeyDecoder whole = decoderFor(c.term), single = decoderFor(c.term);
    // A key typed after the bytes still arrives: nothing of them is left over.
    std::vector<BiosKey> expected = c.keys;
    expected.push_back(keys::character('z'));
    // With z behind them, bytes decoded too short would show: if "\033[23;2~" ended before its
    // last byte, a ~ would come in front of the z.
    EXPECT_EQ(decodeAll(whole, c.bytes + "z"), expected) << c.term << " " << c.name;
    // No z here: the keys must also come out when the sequence is the last thing to arrive, with
    // expire alone to settle it.
    EXPECT_EQ(decodeByteByByte(single, c.bytes), c.keys)
        << c.term << " " << c.name << " byte by byte";
}

// Kept apart from what follows because a hex escape takes in all the hex digits after it: "\x067"
// would be the one character g, not Ctrl-F and a 7. It must stay above keyCases, whose
// initialisers read it, as objects in one file are initialised in order.
const std::string ctrlF = "\x06";

// What each terminal sends for the keys the program uses, and what it
// sends that is no key.
const KeyCase keyCases[] = {
    {"xterm-256color", "F1", "\033OP", {keys::f(1)}},
    {"xterm-256color", "F4", "\033OS", {keys::f(4)}},
    {"xterm-256color", "F5", "\033[15~", {keys::f(5)}},
    {"xterm-256color", "F10", "\033[21~", {keys::f(10)}},
    {"xterm-256color", "Shift-F1", "\033[1;2P", {keys::shiftF(1)}},
    {"xterm-256color", "Shift-F10", "\033[21;2~", {keys::shiftF(10)}},
    {"xterm-256color", "Ctrl-F1", "\033[1;5P", {keys::ctrlF(1)}},
    {"xterm-256color", "Ctrl-F1 (SS3 with modifier)", "\033O5P", {keys::ctrlF(1)}},
    {"xterm-256color", "Ctrl-F6", "\033[17;5~", {keys::ctrlF(6)}},
    {"xterm-256color", "Alt-F1", "\033[1;3P", {keys::altF(1)}},
    {"xterm-256color", "Alt-F9", "\033[20;3~", {keys::altF(9)}},
    {"xterm-256color", "Meta-F9", "\033[20;9~", {keys::altF(9)}},
    {"xterm-256color", "Ctrl-Alt-F2", "\033[1;7Q", {keys::altF(2)}},
    {"xterm-256color", "Alt-F1 as Esc before F1", "\033\033OP", {keys::altF(1)}},
    {"xterm-256color", "F11", "\033[23~", {keys::f11}},
    // Modified F11 and F12 share their numbers with the Linux console's
    // Shift-F1 and Shift-F2: never one of the F-keys the program acts on.
    {"xterm-256color", "Shift-F11", "\033[23;2~", {keys::shiftF11}},
    {"xterm-256color", "Ctrl-F11", "\033[23;5~", {keys::ctrlF11}},
    {"xterm-256color", "Alt-F11", "\033[23;3~", {keys::altF11}},
    {"xterm-256color", "Alt-F12", "\033[24;3~", {keys::altF12}},
    {"xterm-256color", "Home", "\033[H", {keys::home}},
    {"xterm-256color", "Home (keypad mode)", "\033OH", {keys::home}},
    {"xterm-256color", "End", "\033[F", {keys::end}},
    {"xterm-256color", "Ctrl-Home", "\033[1;5H", {keys::ctrlHome}},
    {"xterm-256color", "Ctrl-End", "\033[1;5F", {keys::ctrlEnd}},
    {"xterm-256color", "Up", "\033[A", {keys::up}},
    {"xterm-256color", "Up (keypad mode)", "\033OA", {keys::up}},
    {"xterm-256color", "Down", "\033[B", {keys::down}},
    {"xterm-256color", "Right", "\033[C", {keys::right}},
    {"xterm-256color", "Left", "\033[D", {keys::left}},
    {"xterm-256color", "Ctrl-Left", "\033[1;5D", {keys::ctrlLeft}},
    {"xterm-256color", "Shift-Up", "\033[1;2A", {keys::up}},
    {"xterm-256color", "Alt-Up as Esc before Up", "\033\033[A", {keys::altUp}},
    {"xterm-256color", "PgUp", "\033[5~", {keys::pageUp}},
    {"xterm-256color", "PgDn", "\033[6~", {keys::pageDown}},
    {"xterm-256color", "Ctrl-PgDn", "\033[6;5~", {keys::ctrlPageDown}},
    {"xterm-256color", "Ins", "\033[2~", {keys::insert}},
    {"xterm-256color", "Del", "\033[3~", {keys::del}},
    {"xterm-256color", "Alt-C", "\033c", {keys::alt('c')}},
    {"xterm-256color", "Alt-T", "\033t", {keys::alt('t')}},
    {"xterm-256color", "Alt-Shift-T", "\033T", {keys::alt('t')}},
    {"xterm-256color", "Shift-Tab", "\033[Z", {keys::shiftTab}},
    {"xterm-256color", "keypad Enter", "\033OM", {keys::enter}},
    {"xterm-256color", "keypad 7", "\033Ow", {keys::character('7')}},
    {"xterm-256color", "Ctrl-A (modifyOtherKeys)", "\033[27;5;97~", {keys::ctrl('a')}},
    {"xterm-256color", "Alt-C (CSI u)", "\033[99;3u", {keys::alt('c')}},
    {"xterm-256color", "title report (OSC, BEL)", "\033]l\xc3\xa9 title\a", {}},
    {"xterm-256color", "colour report (OSC, ST)", "\033]11;rgb:0000/0000/0000\033\\", {}},
    {"xterm-256color", "version report (DCS)", "\033P>|XTerm(379)\033\\", {}},
    {"xterm-256color", "kitty reply (APC)", "\033_Gi=1;OK\033\\", {}},
    {"xterm-256color", "mouse report (X10)", "\033[M !!", {}},
    {"xterm-256color", "mouse report (X10, UTF-8 place)", "\033[M \xc4\x80!", {}},
    {"xterm-256color", "mouse report (SGR)", "\033[<0;10;5M", {}},
    {"xterm-256color", "mouse report (urxvt)", "\033[32;10;5M", {}},
    {"xterm-256color", "focus in", "\033[I", {}},
    {"xterm-256color",
     "bracketed paste",
     "\033[200~ab\033[201~",
     {keys::character('a'), keys::character('b')}},
    {"xterm-256color", "fallback F7", ctrlF + "7", {keys::f(7)}},
    {"xterm-256color", "fallback Ctrl-Home", ctrlF + "h", {keys::ctrlHome}},
    {"xterm-256color", "fallback Ctrl-End", ctrlF + "E", {keys::ctrlEnd}},
    {"xterm-256color", "fallback Ctrl-F2", ctrlF + "c2", {keys::ctrlF(2)}},
    {"xterm-256color", "fallback Alt-F3", ctrlF + "a3", {keys::altF(3)}},
    {"xterm-256color", "fallback Shift-F10", ctrlF + "s0", {keys::shiftF(10)}},
    {"xterm-256color", "prefix, then a key it does not know", ctrlF + "\033[B", {keys::down}},
    {"xterm-256color", "prefix, then Enter", ctrlF + "\r", {keys::enter}},
    {"tmux-256color", "F1", "\033OP", {keys::f(1)}},
    {"tmux-256color", "F10", "\033[21~", {keys::f(10)}},
    {"tmux-256color", "Home", "\033[1~", {keys::home}},
    {"tmux-256color", "End", "\033[4~", {keys::end}},
    {"tmux-256color", "Ctrl-Home", "\033[1;5H", {keys::ctrlHome}},
    {"tmux-256color", "Ctrl-End", "\033[1;5F", {keys::ctrlEnd}},
    {"tmux-256color", "Shift-F3", "\033[1;2R", {keys::shiftF(3)}},
    {"tmux-256color", "Ctrl-F10", "\033[21;5~", {keys::ctrlF(10)}},
    {"tmux-256color", "Ctrl-F12", "\033[24;5~", {keys::ctrlF12}},
    {"tmux-256color", "Alt-F4", "\033[1;3S", {keys::altF(4)}},
    {"tmux-256color", "fallback Ctrl-Home", ctrlF + "h", {keys::ctrlHome}},
    {"tmux-256color", "fallback Ctrl-End", ctrlF + "e", {keys::ctrlEnd}},
    {"tmux-256color", "passed-through OSC", "\033]52;c;YWJj\a", {}},
    {"screen-256color", "F1", "\033OP", {keys::f(1)}},
    {"screen-256color", "Home", "\033[1~", {keys::home}},
    {"screen-256color", "End", "\033[4~", {keys::end}},
    {"screen-256color", "F12", "\033[24~", {keys::f12}},
    {"screen-256color", "Shift-F1 (from the outer terminal)", "\033[1;2P", {keys::shiftF(1)}},
    {"screen-256color", "Ctrl-Home (from the outer terminal)", "\033[1;5H", {keys::ctrlHome}},
    {"screen-256color", "Ctrl-End (from an outer rxvt)", "\033[8^", {keys::ctrlEnd}},
    {"screen-256color", "Alt-F5 (from the outer terminal)", "\033[15;3~", {keys::altF(5)}},
    {"screen-256color", "fallback Ctrl-Home", ctrlF + "h", {keys::ctrlHome}},
    {"screen-256color", "fallback Ctrl-End", ctrlF + "e", {keys::ctrlEnd}},
    {"screen-256color", "fallback Ctrl-F5", ctrlF + "c5", {keys::ctrlF(5)}},
    {"rxvt-unicode-256color", "F1", "\033[11~", {keys::f(1)}},
    {"rxvt-unicode-256color", "F10", "\033[21~", {keys::f(10)}},
    {"rxvt-unicode-256color", "Shift-F1", "\033[23~", {keys::shiftF(1)}},
    {"rxvt-unicode-256color", "Shift-F10", "\033[34~", {keys::shiftF(10)}},
    {"rxvt-unicode-256color", "Ctrl-F1", "\033[11^", {keys::ctrlF(1)}},
    {"rxvt-unicode-256color", "Ctrl-F5", "\033[15^", {keys::ctrlF(5)}},
    {"rxvt-unicode-256color", "Ctrl-F6", "\033[17^", {keys::ctrlF(6)}},
    {"rxvt-unicode-256color", "Ctrl-F10", "\033[21^", {keys::ctrlF(10)}},
    {"rxvt-unicode-256color", "Ctrl-Shift-F3", "\033[25^", {keys::ctrlF(3)}},
    {"rxvt-unicode-256color", "Alt-F1 as Esc before F1", "\033\033[11~", {keys::altF(1)}},
    {"rxvt-unicode-256color", "Alt-Ctrl-F2", "\033\033[12^", {keys::altF(2)}},
    {"rxvt-unicode-256color", "Shift-F11", "\033[23$", {keys::shiftF11}},
    {"rxvt-unicode-256color", "Ctrl-Shift-F12", "\033[24@", {keys::ctrlF12}},
    {"rxvt-unicode-256color", "Home", "\033[7~", {keys::home}},
    {"rxvt-unicode-256color", "End", "\033[8~", {keys::end}},
    {"rxvt-unicode-256color", "Ctrl-Home", "\033[7^", {keys::ctrlHome}},
    {"rxvt-unicode-256color", "Ctrl-End", "\033[8^", {keys::ctrlEnd}},
    {"rxvt-unicode-256color", "Shift-Home", "\033[7$", {keys::home}},
    {"rxvt-unicode-256color", "Ctrl-Shift-End", "\033[8@", {keys::ctrlEnd}},
    {"rxvt-unicode-256color", "Shift-Del", "\033[3$", {keys::del}},
    {"rxvt-unicode-256color", "Ctrl-PgUp", "\033[5^", {keys::ctrlPageUp}},
    {"rxvt-unicode-256color", "Up", "\033[A", {keys::up}},
    {"rxvt-unicode-256color", "Shift-Up", "\033[a", {keys::up}},
    {"rxvt-unicode-256color", "Shift-Left", "\033[d", {keys::left}},
    {"rxvt-unicode-256color", "Ctrl-Up", "\033Oa", {keys::ctrlUp}},
    {"rxvt-unicode-256color", "Ctrl-Right", "\033Oc", {keys::ctrlRight}},
    {"rxvt-unicode-256color", "Alt-C", "\033c", {keys::alt('c')}},
    {"rxvt-unicode-256color", "an rxvt form of no key", "\033[9$", {}},
    {"rxvt-unicode-256color", "fallback Ctrl-End", ctrlF + "e", {keys::ctrlEnd}},
    {"linux", "F1", "\033[[A", {keys::f(1)}},
    {"linux", "F5", "\033[[E", {keys::f(5)}},
    {"linux", "F6", "\033[17~", {keys::f(6)}},
    {"linux", "F10", "\033[21~", {keys::f(10)}},
    {"linux", "Shift-F1", "\033[23~", {keys::shiftF(1)}},
    {"linux", "Shift-F2", "\033[24~", {keys::shiftF(2)}},
    {"linux", "Shift-F5", "\033[28~", {keys::shiftF(5)}},
    {"linux", "Shift-F10", "\033[34~", {keys::shiftF(10)}},
    {"linux", "Home", "\033[1~", {keys::home}},
    {"linux", "End", "\033[4~", {keys::end}},
    {"linux", "Alt-F2 as Esc before F2", "\033\033[[B", {keys::altF(2)}},
    {"linux", "Shift-Tab", "\033\t", {keys::shiftTab}},
    {"linux", "Enter", "\r", {keys::enter}},
    {"linux", "Enter as LF", "\n", {keys::enter}},
    {"linux", "Backspace", "\x7f", {keys::backspace}},
    {"linux", "Backspace as ^H", "\b", {keys::backspace}},
    {"linux", "Tab", "\t", {keys::tab}},
    {"linux", "Ctrl-A", "\x01", {keys::ctrl('a')}},
    {"linux", "letter", "q", {keys::character('q')}},
    {"linux", "not a console F-key", "\033[[Z", {}},
    {"linux", "fallback Ctrl-Home", ctrlF + "H", {keys::ctrlHome}},
    {"linux", "fallback Alt-F1", ctrlF + "a1", {keys::altF(1)}},
};

INSTANTIATE_TEST_SUITE_P(PerTerminal, TerminalKeys, ::testing::ValuesIn(keyCases),
                         [](const auto& test) {
                             std::string name =
                                 std::string(test.param.term) + "_" + test.param.name;
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, so other characters become underscores: the fifth row ends up
                             // as xterm_256color_Shift_F1_4. The cast keeps isalnum defined where
                             // char is signed and a byte is above 0x7F.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             // The index keeps names unique when two rows differ only in
                             // punctuation, since a duplicate name is an error. A row put in the
                             // middle renumbers those after it, which changes the names a test
                             // filter must give.
                             return name + "_" + std::to_string(test.index);
                         });

// Without any terminfo entry, the family's table alone knows its keys.
TEST(KeyDecoder, EachFamilysTableStandsOnItsOwn) {
    using pc::terminal::TerminalFamily;
    struct Case {
        TerminalFamily family;
        std::string bytes;
        BiosKey key;
    };
    // The number 23 is the one the families disagree on: F11 for xterm, Shift-F1 for the Linux
    // console and rxvt. The last three rows give a decoder a form that belongs to another family
    // and still expect the key.
    const Case cases[] = {
        {TerminalFamily::xterm, "\033[23~", keys::f11},  // F11
        {TerminalFamily::linuxConsole, "\033[23~", keys::shiftF(1)},
        {TerminalFamily::rxvt, "\033[23~", keys::shiftF(1)},
        // Forms no other family uses are known to every family.
        {TerminalFamily::xterm, "\033[11^", keys::ctrlF(1)},
        {TerminalFamily::xterm, "\033[[C", keys::f(3)},
        {TerminalFamily::linuxConsole, "\033[1;5P", keys::ctrlF(1)},
    };
    for (const Case& c : cases) {
        KeyDecoder d(c.family);
        EXPECT_EQ(decodeAll(d, c.bytes), std::vector<BiosKey>{c.key})
            << testing::PrintToString(c.bytes) << " family " << static_cast<int>(c.family);
    }
}

// The terminal families by the terminal type that names them: a table,
// one row a family; every other type is xterm's.
TEST(KeyDecoder, TheFamilyOfATerminalTypeComesFromTheFamilyTable) {
    using pc::terminal::TerminalFamily;
    // What follows the family's name does not matter: linux and linux-16color are one family.
    // tmux, vt100 and the empty type have no row of their own and fall to xterm.
    const std::pair<const char*, TerminalFamily> cases[] = {
        {"rxvt-unicode-256color", TerminalFamily::rxvt},
        {"rxvt", TerminalFamily::rxvt},
        {"linux", TerminalFamily::linuxConsole},
        {"linux-16color", TerminalFamily::linuxConsole},
        {"xterm-256color", TerminalFamily::xterm},
        {"tmux-256color", TerminalFamily::xterm},
        {"vt100", TerminalFamily::xterm},
        {"", TerminalFamily::xterm},
    };
    for (const auto& [term, family] : cases)
        EXPECT_EQ(pc::terminal::familyOfTerminal(term), family) << term;
    // familyIndex must agree with the row's place in the table, so reordering the rows without it
    // fails here. The loop variable has to be a reference: the place is found by subtracting
    // addresses, which means nothing for a copy.
    for (const pc::terminal::FamilyRow& row : pc::terminal::terminalFamilies)
        EXPECT_EQ(pc::terminal::familyIndex(row.family), &row - pc::terminal::terminalFamilies);
}

// A paste bigger than the keys the decoder keeps: the rest is dropped, and
// says so (the terminal host beeps).
TEST(KeyDecoder, KeysBeyondTheQueueAreDroppedWithASign) {
    KeyDecoder d;
    // Ten keys too many and none taken meanwhile: the first maxQueued stay, the last ten are lost.
    d.feed(std::string(KeyDecoder::maxQueued + 10, 'x'), Millis(0));
    EXPECT_TRUE(d.takeOverflow());
    // takeOverflow reads the sign and clears it in one call, so the host beeps once per overflow
    // and not on each look.
    EXPECT_FALSE(d.takeOverflow()) << "once per overflow";
    size_t taken = 0;
    while (takeKey(d)) ++taken;
    EXPECT_EQ(taken, KeyDecoder::maxQueued);
    // The queue was drained just above, so there is room again and three more keys raise no sign.
    d.feed("abc", Millis(100));
    EXPECT_FALSE(d.takeOverflow());
}

// The text is taken as CP437 codes, one key a byte, not as UTF-8: "caf\x82 " gives five keys, the
// fourth of them code 0x82. The cast to uint8_t keeps such a byte from turning negative where char
// is signed.
std::vector<BiosKey> charactersOf(std::string_view text) {
    std::vector<BiosKey> out;
    for (char c : text) out.push_back(keys::character(static_cast<uint8_t>(c)));
    return out;
}

const std::string pasteStart = "\033[200~", pasteEnd = "\033[201~";

// A paste the terminal brackets is text, whole, whatever bytes it holds and
// however they arrive.
TEST(KeyDecoder, ABracketedPasteIsTextForTheField) {
    const std::string target =
        "C:\\D1234567\\D2345678\\D3456789\\D4567890\\D5678901\\D6789012\\D7890123\\X.TXT";
    // Guards the escaped literal: C: is 2, seven directories with their backslashes are 7 x 9 =
    // 63, and \X.TXT is 6, which makes 71.
    ASSERT_EQ(target.size(), 71u);
    struct Case {
        const char* name;
        std::string pasted;
        // The keys the field gets. Controls give none, not even Enter and Tab, and 0x06 before a 1
        // does not make F1 as it would when typed. The euro sign has no CP437 code, so the UTF-8
        // case ends in the space before it.
        std::vector<BiosKey> keys;
    } cases[] = {
        {"a path", target, charactersOf(target)},
        {"the tilde of an alias", "\\MYPH~OM6", charactersOf("\\MYPH~OM6")},
        // Escape sequences are no keys inside: what follows their Esc is text.
        {"function and cursor keys", "a\033OPb\033[Ac\033[15~", charactersOf("aOPb[Ac[15~")},
        {"Esc, Enter, Tab and other controls",
         "x\033\ry\n\tz\x7f\x06"
         "1",
         charactersOf("xyz1")},
        {"UTF-8 as CP437", "caf\xC3\xA9 \xE2\x82\xAC", charactersOf("caf\x82 ")},
        {"a paste within", pasteStart + "q", charactersOf("[200~q")},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The k behind the end marker shows that the decoder has left the paste: had it missed the
        // marker, the k would be held back as more pasted text.
        const std::string bytes = pasteStart + c.pasted + pasteEnd + "k";
        std::vector<BiosKey> expected = c.keys;
        expected.push_back(keys::character('k'));  // after it, keys as ever
        KeyDecoder d;
        EXPECT_EQ(decodeAll(d, bytes), expected);
        EXPECT_FALSE(d.takeOverflow());
        KeyDecoder slow;
        // Byte by byte, the end marker itself comes in six reads, so its first bytes must be held
        // until it is clear whether they close the paste.
        EXPECT_EQ(decodeByteByByte(slow, bytes), expected);
    }
}

// A paste the queue has no room for is dropped whole with the sign (the
// beep); so is one whose end never comes. Keys already waiting stay.
TEST(KeyDecoder, APasteWithoutRoomIsDroppedWhole) {
    // Three less than the queue holds, so that with the waiting "abc" the paste fills it to the
    // last place: 3 + (maxQueued - 3) = maxQueued. One character more, the g further down, is one
    // too many.
    const std::string fits(KeyDecoder::maxQueued - 3, 'f');
    KeyDecoder d;
    d.feed("abc", Millis(0));
    d.feed(pasteStart + fits + pasteEnd, Millis(100));
    EXPECT_FALSE(d.takeOverflow());
    size_t taken = 0;
    while (takeKey(d)) ++taken;
    EXPECT_EQ(taken, KeyDecoder::maxQueued);

    d.feed("abc", Millis(200));
    d.feed(pasteStart + fits + "g" + pasteEnd, Millis(300));
    EXPECT_TRUE(d.takeOverflow());
    // This paste is three times what even an empty queue could take. The sign of the one before
    // was cleared by takeOverflow, so seeing it again proves that this paste raised its own.
    d.feed(pasteStart + std::string(KeyDecoder::maxQueued * 3, 'h') + pasteEnd, Millis(400));
    EXPECT_TRUE(d.takeOverflow());
    // abc was queued before both refused pastes and d after them: "abcd" shows that no f, g or h
    // got in and that what waited was not pushed out.
    EXPECT_EQ(decodeAll(d, "d", Millis(500)), charactersOf("abcd"));

    // Cut off: a pause longer than a paste may take drops it.
    d.feed(pasteStart + "half of it", Millis(1000));
    d.expire(Millis(1000) + KeyDecoder::pasteDelay / 2);
    // Pasted text is held until its end marker comes, as it may still have to be dropped whole, so
    // no key is ready although ten characters have arrived.
    EXPECT_FALSE(d.hasInput());
    // The deadline is a point in time, counted from the feed at 1000 ms, and reaching it exactly
    // is enough for expire to drop the paste.
    EXPECT_EQ(d.deadline(), Millis(1000) + KeyDecoder::pasteDelay);
    d.expire(Millis(1000) + KeyDecoder::pasteDelay);
    EXPECT_TRUE(d.takeOverflow());
    EXPECT_FALSE(d.hasInput());
    // ESC O P is F1 again and not the text OP, so the dropped paste has also ended the paste
    // state.
    EXPECT_EQ(decodeAll(d, "\033OP", Millis(5000)), std::vector<BiosKey>{keys::f(1)});
}

// Unbracketed, a paste of as many keys as a field could want fits the queue.
TEST(KeyDecoder, AnUnbracketedPasteOfFourThousandKeysFits) {
    // Nothing is taken until all of it is fed, so this holds only while maxQueued is at least
    // 4096.
    const std::string text(4096, 'p');
    KeyDecoder d;
    EXPECT_EQ(decodeAll(d, text), charactersOf(text));
    EXPECT_FALSE(d.takeOverflow());
}

// A terminal string cut off by a pause is dropped; alone, its opening is
// the Alt key it also is.
TEST(KeyDecoder, TerminalStringsAndTheirAltKeys) {
    struct Case {
        std::string bytes;
        std::vector<BiosKey> keys;
    };
    // ESC ] and ESC P are ambiguous until the delay is over: with nothing behind them they are Alt
    // keys, with text behind them they open a string. Alt takes no notice of case, so ESC P
    // expects the key of a small p.
    const Case cases[] = {
        {"\033]", {keys::alt(']')}},
        {"\033P", {keys::alt('p')}},
        {"\033]0;unfinished", {}},
        {"\033]0;cut short\033[A", {keys::up}},  // an Esc other than ST ends it
    };
    for (const Case& c : cases) {
        KeyDecoder d;
        EXPECT_EQ(decodeAll(d, c.bytes), c.keys) << testing::PrintToString(c.bytes);
    }
    // A long one, across many reads, is skipped to its end.
    KeyDecoder d;
    // 7 bytes of opening, 20,000 of text, the BEL and the k make 20,009, which is five reads. If
    // the decoder gave up on the string at some length, Q keys would come before the k.
    std::string huge = "\033]52;c;" + std::string(20'000, 'Q') + "\a" + "k";
    for (size_t i = 0; i < huge.size(); i += 4096) d.feed(huge.substr(i, 4096), Millis(0));
    EXPECT_EQ(takeKey(d), keys::character('k'));
    EXPECT_FALSE(takeKey(d));
}

TEST(KeyDecoder, LoneEscIsEscOnlyAfterTheDelay) {
    KeyDecoder d;
    d.feed("\033", Millis(100));
    // An Esc may be the start of a sequence, so it is held back and hasInput stays false although
    // a byte has arrived.
    EXPECT_FALSE(d.hasInput());
    ASSERT_TRUE(d.deadline());
    // The deadline is an absolute time on the clock that feed was given, not a time left to wait.
    // A caller can sleep until then and call expire.
    EXPECT_EQ(*d.deadline(), Millis(100) + KeyDecoder::escapeDelay);
    // One millisecond early nothing happens; at the deadline itself the Esc is given out.
    d.expire(Millis(100) + KeyDecoder::escapeDelay - Millis(1));
    EXPECT_FALSE(d.hasInput());
    d.expire(Millis(100) + KeyDecoder::escapeDelay);
    EXPECT_EQ(takeKey(d), keys::escape);
    // With nothing held back there is no deadline, so a caller has no reason to wake up.
    EXPECT_FALSE(d.deadline());
}

TEST(KeyDecoder, EscFollowedQuicklyIsAltSlowlyTwoKeys) {
    KeyDecoder quick;
    quick.feed("\033", Millis(0));
    quick.feed("x", Millis(10));
    // The x settles the Alt key at once, without expire.
    EXPECT_EQ(takeKey(quick), keys::alt('x'));
    EXPECT_FALSE(takeKey(quick));

    KeyDecoder slow;
    slow.feed("\033", Millis(0));
    // feed has to notice by itself that the Esc has run out before it looks at the x, or the two
    // would become Alt-X. The two halves of this test need an escapeDelay that lies between their
    // 10 ms and 40 ms.
    slow.feed("x", Millis(40));  // nobody looked in between
    EXPECT_EQ(takeKey(slow), keys::escape);
    EXPECT_EQ(takeKey(slow), keys::character('x'));
}

TEST(KeyDecoder, EscCombinations) {
    struct Case {
        std::string bytes;
        std::vector<BiosKey> keys;
    };
    // An Esc in front of another Esc is a key of its own, unless the second one opens a whole
    // sequence: ESC ESC [ A is one Alt-Up, while ESC ESC x is Esc and then Alt-X. ESC [ and ESC O
    // are Alt keys when nothing follows within the delay.
    const Case cases[] = {
        {"\033\033", {keys::escape, keys::escape}},
        {"\033\033\033", {keys::escape, keys::escape, keys::escape}},
        {"\033\033[A", {keys::altUp}},    // Alt-Up, Esc before a sequence
        {"\033\033OP", {keys::altF(1)}},  // Alt-F1 the same way
        {"\033\033x", {keys::escape, keys::alt('x')}},
        {"\033[", {keys::alt('[')}},
        {"\033O", {keys::alt('o')}},
        {"\033\r", {keys::altEnter}},
    };
    for (const Case& c : cases) {
        KeyDecoder d;
        EXPECT_EQ(decodeAll(d, c.bytes), c.keys) << testing::PrintToString(c.bytes);
    }
}

TEST(KeyDecoder, FallbacksForSwallowedFunctionKeys) {
    struct Case {
        std::string bytes;
        std::vector<BiosKey> keys;
    };
    // "\0331" needs no split, as an octal escape ends after three digits; "\x06" does, because 1
    // or c5 would join the hex escape. The digit 0 stands for F10. In the "cx" row the prefix and
    // its c are dropped and the x is typed; a second prefix simply starts over.
    const Case cases[] = {
        {"\0331", {keys::f(1)}},
        {"\0339", {keys::f(9)}},
        {"\0330", {keys::f(10)}},
        {"\x06"
         "1",
         {keys::f(1)}},
        {"\x06"
         "0",
         {keys::f(10)}},
        {"\x06"
         "c5",
         {keys::ctrlF(5)}},
        {"\x06"
         "c0",
         {keys::ctrlF(10)}},
        {"\x06"
         "a9",
         {keys::altF(9)}},
        {"\x06"
         "s2",
         {keys::shiftF(2)}},
        {"\x06"
         "x",
         {keys::character('x')}},  // no fallback: the byte counts on its own
        {"\x06"
         "cx",
         {keys::character('x')}},
        {"\x06\033[A", {keys::up}},
        {"\x06\x06"
         "3",
         {keys::f(3)}},
    };
    for (const Case& c : cases) {
        KeyDecoder d;
        EXPECT_EQ(decodeAll(d, c.bytes), c.keys) << testing::PrintToString(c.bytes);
    }
}

TEST(KeyDecoder, FallbackPrefixWaitsForItsDigitButNeverHoldsUpEsc) {
    KeyDecoder d;
    d.feed("\x06", Millis(0));
    // The prefix sets no deadline, unlike an Esc, so the decoder waits for the next key as long as
    // it takes.
    EXPECT_FALSE(d.deadline());
    d.expire(Millis(60'000));
    EXPECT_FALSE(d.hasInput());
    // The prefix with its c is a second waiting state, just as patient: the 7 comes a minute later
    // and still makes Ctrl-F7.
    d.feed("c", Millis(61'000));
    d.expire(Millis(120'000));
    EXPECT_FALSE(d.hasInput());
    d.feed("7", Millis(121'000));
    EXPECT_EQ(takeKey(d), keys::ctrlF(7));

    KeyDecoder esc;
    esc.feed("\x06", Millis(0));
    // The Esc delay counts from the Esc's own arrival at 500 ms, not from the prefix at 0, and the
    // waiting prefix neither swallows the Esc nor delays it.
    esc.feed("\033", Millis(500));
    esc.expire(Millis(500) + KeyDecoder::escapeDelay);
    EXPECT_EQ(takeKey(esc), keys::escape);
}

TEST(KeyDecoder, SequencesSplitAcrossReadsStayWhole) {
    KeyDecoder d;
    d.feed("\033[1", Millis(0));
    d.feed(";5", Millis(5));
    // The bytes so far, ESC [ 1 ; 5, must give nothing, not even as text. The H then completes
    // Ctrl-Home without expire, and the deadline goes with it.
    EXPECT_FALSE(d.hasInput());
    d.feed("H", Millis(10));
    EXPECT_EQ(takeKey(d), keys::ctrlHome);
    EXPECT_FALSE(d.deadline());
}

TEST(KeyDecoder, UnknownCompleteSequencesAreDroppedWhole) {
    const std::string unknown[] = {
        "\033[99~",       // no such key number
        "\033[<0;10;5M",  // a mouse report
        "\033[?1;2c",     // a device attributes answer
        "\033[I",         // focus in
        "\033[1;5X",      // no such final byte
        "\033[1 q",       // an intermediate byte
        "\033Oz",         // no such keypad key
        "\033[[Z",        // not a Linux console F-key
        "\033[1:2A",      // sub-parameters
    };
    for (const std::string& s : unknown) {
        KeyDecoder d;
        // The a shows where the decoder stopped: if "\033[1 q" ended at its space, a q would come
        // before the a; if a sequence were read too far, the a would be missing.
        EXPECT_EQ(decodeAll(d, s + "a"), std::vector<BiosKey>{keys::character('a')})
            << testing::PrintToString(s);
    }
}

TEST(KeyDecoder, BrokenSequencesDropTheirStartAndKeepTheRest) {
    KeyDecoder d;
    // A control byte inside a sequence ends it; the byte is a key of its own.
    EXPECT_EQ(decodeAll(d, "\033[1\r"), std::vector<BiosKey>{keys::enter});
    // An unfinished one at the end is dropped once the delay is over.
    KeyDecoder unfinished;
    // ESC [ alone becomes Alt-[ after the delay, but with parameters behind it it is a broken
    // sequence and gives nothing, nor are 1, ; and 5 typed.
    EXPECT_EQ(decodeAll(unfinished, "\033[1;5"), std::vector<BiosKey>{});
}

TEST(KeyDecoder, NonAsciiBecomesCp437WhereItExists) {
    struct Case {
        std::string bytes;
        std::vector<BiosKey> keys;
    };
    // These decoders are given no character set, so bytes are read as UTF-8: C3 A9 is U+00E9,
    // which is 0x82 in CP437, one key for two bytes. An invalid byte is dropped on its own, so the
    // a after a cut-short C3 still arrives.
    const Case cases[] = {
        {"\xc3\xa9", {keys::character(0x82)}},      // é
        {"\xc3\xbc", {keys::character(0x81)}},      // ü
        {"\xc3\xb1", {keys::character(0xA4)}},      // ñ
        {"\xe2\x94\x80", {keys::character(0xC4)}},  // ─
        {"\xe2\x82\xac", {}},                       // € has no CP437 code
        {"\xe2\x98\xba", {}},                       // ☺ would be a control byte
        {"\xf0\x9f\x98\x80", {}},                   // an emoji
        {"\xff", {}},                               // never valid
        {"\x80", {}},                               // a stray continuation byte
        {"\xc0\xaf", {}},                           // overlong
        {"\xed\xa0\x80", {}},                       // a surrogate
        {"\xc3"
         "a",
         {keys::character('a')}},  // cut short by an ASCII byte
        {"\xe2\x94", {}},          // cut short at the end
        {"\033\xc3\xa9", {}},      // Alt with a non-ASCII character
    };
    for (const Case& c : cases) {
        KeyDecoder d;
        EXPECT_EQ(decodeAll(d, c.bytes), c.keys) << testing::PrintToString(c.bytes);
    }
}

TEST(KeyDecoder, AnEndlessSequenceIsSkippedToItsEnd) {
    std::string flood = "\033[";
    // 10,000 parameters, 20,004 bytes with the start and the end. However little of it the decoder
    // keeps, it must remember that it is inside a sequence until the ~ comes.
    for (int i = 0; i < 10'000; ++i) flood += "1;";
    flood += "~a";
    KeyDecoder d;
    EXPECT_EQ(decodeAll(d, flood), std::vector<BiosKey>{keys::character('a')});
    // fed in pieces as a terminal read would deliver them
    KeyDecoder pieces;
    // The cuts fall on even offsets, each right before a 1, so a decoder that forgot the sequence
    // between reads would type that 1 ahead of the a.
    for (size_t i = 0; i < flood.size(); i += 4096) pieces.feed(flood.substr(i, 4096), Millis(0));
    EXPECT_EQ(takeKey(pieces), keys::character('a'));
    EXPECT_FALSE(takeKey(pieces));
}

TEST(KeyDecoder, ANoisyFloodNeverStallsAndKeepsTheQueueBounded) {
    // The fixed seed gives the same noise on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(437);
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 3);
    // Starts and parts of sequences, mixed in for about one draw in four, because purely random
    // bytes would seldom form one. The % 7 below is the size of this array and must change with
    // it.
    const std::string pieces[] = {"\033", "[", "O", "1;5", "~", "\x06", "\xe2"};
    KeyDecoder d;
    d.addTerminalKeys(terminfoKeysOf("xterm-256color"));
    Millis t(0);
    for (int round = 0; round < 2000; ++round) {
        std::string chunk;
        for (int i = 0; i < 64; ++i)
            chunk += pick(random) == 0 ? pieces[byte(random) % 7]
                                       : std::string(1, static_cast<char>(byte(random)));
        // Steps of 0 to 49 ms fall on both sides of the Esc delay, so sequences are sometimes
        // joined and sometimes cut.
        t += Millis(byte(random) % 50);
        d.feed(chunk, t);
        // This time may lie after that of the next feed, so the decoder also meets times that run
        // backwards.
        d.expire(t + Millis(byte(random) % 50));
        int taken = 0;
        while (takeKey(d)) ++taken;
        // The queue is emptied in each round, so keys cannot pile up from one to the next. The
        // bound is the 64 draws of a round; the chunk itself can be longer, as a piece has up to
        // three bytes.
        ASSERT_LE(taken, 64);
    }
    // After the noise, the decoder still understands a plain key.
    d.clear();
    // The noise may have ended inside a sequence or a string, which would swallow these bytes;
    // that is why clear comes first.
    EXPECT_EQ(decodeAll(d, "\033OP", t + Millis(5000)), std::vector<BiosKey>{keys::f(1)});
}

}  // namespace
