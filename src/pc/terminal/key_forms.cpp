/*
 * Says which byte sequence means which BIOS key, and works out the key when a modifier is added.
 * familyOfTerminal turns a terminal type into a family and familyIndex turns that into its rank,
 * which settles between rows that give the same bytes different keys. The rows from keyForms carry
 * either a finished key or a base key with a %m place; the number found there goes through
 * modifiersOfParameter, and withModifiers then exchanges the base key for its modified code.
 * Everything is constant data and functions without state, so calls may come in any order.
 */
#include "pc/terminal/key_forms.h"

#include "pc/machine/key_codes.h"

namespace pc::terminal {

namespace {

using enum TerminalFamily;
using keys::altF;
using keys::ctrlF;
using keys::f;
using keys::shiftF;

// The numeric keypad's digits and signs in application mode are typed characters, not cursor keys:
// ESC O u is the character 5. The cast keeps the byte from being sign-extended where char is
// signed.
constexpr BiosKey keypad(char c) {
    return keys::character(static_cast<uint8_t>(c));
}

// A sequence may stand under several families with different keys: ESC [ 23 ~ is F11 for xterm but
// Shift-F1 for rxvt and the Linux console, so a row means nothing without its family. Rows with %m
// name the key without modifiers: ESC [ 1 ; 5 A matches the Up row with m = 5, which is Ctrl-Up.
// Rows without it name the finished key. The Linux console's ESC [ [ A breaks the CSI grammar,
// where the second [ would already be the final byte, so F1-F5 need their whole forms here.
constexpr KeyForm forms[] = {
    // xterm: cursor keys in normal and application mode, with and without modifiers.
    {xterm, "\033[A", keys::up},
    {xterm, "\033[B", keys::down},
    {xterm, "\033[C", keys::right},
    {xterm, "\033[D", keys::left},
    {xterm, "\033[H", keys::home},
    {xterm, "\033[F", keys::end},
    {xterm, "\033[1;%mA", keys::up},
    {xterm, "\033[1;%mB", keys::down},
    {xterm, "\033[1;%mC", keys::right},
    {xterm, "\033[1;%mD", keys::left},
    {xterm, "\033[1;%mH", keys::home},
    {xterm, "\033[1;%mF", keys::end},
    {xterm, "\033OA", keys::up},
    {xterm, "\033OB", keys::down},
    {xterm, "\033OC", keys::right},
    {xterm, "\033OD", keys::left},
    {xterm, "\033OH", keys::home},
    {xterm, "\033OF", keys::end},
    {xterm, "\033O%mA", keys::up},
    {xterm, "\033O%mB", keys::down},
    {xterm, "\033O%mC", keys::right},
    {xterm, "\033O%mD", keys::left},
    {xterm, "\033O%mH", keys::home},
    {xterm, "\033O%mF", keys::end},
    // xterm: the editing keys, numbered (1 Find and 4 Select on VT220s).
    {xterm, "\033[1~", keys::home},
    {xterm, "\033[2~", keys::insert},
    {xterm, "\033[3~", keys::del},
    {xterm, "\033[4~", keys::end},
    {xterm, "\033[5~", keys::pageUp},
    {xterm, "\033[6~", keys::pageDown},
    {xterm, "\033[7~", keys::home},
    {xterm, "\033[8~", keys::end},
    {xterm, "\033[1;%m~", keys::home},
    {xterm, "\033[2;%m~", keys::insert},
    {xterm, "\033[3;%m~", keys::del},
    {xterm, "\033[4;%m~", keys::end},
    {xterm, "\033[5;%m~", keys::pageUp},
    {xterm, "\033[6;%m~", keys::pageDown},
    {xterm, "\033[7;%m~", keys::home},
    {xterm, "\033[8;%m~", keys::end},
    // xterm: F1-F4 as SS3 or CSI with modifiers, F1-F12 numbered.
    {xterm, "\033OP", f(1)},
    {xterm, "\033OQ", f(2)},
    {xterm, "\033OR", f(3)},
    {xterm, "\033OS", f(4)},
    {xterm, "\033O%mP", f(1)},
    {xterm, "\033O%mQ", f(2)},
    {xterm, "\033O%mR", f(3)},
    {xterm, "\033O%mS", f(4)},
    {xterm, "\033[1;%mP", f(1)},
    {xterm, "\033[1;%mQ", f(2)},
    {xterm, "\033[1;%mR", f(3)},
    {xterm, "\033[1;%mS", f(4)},
    {xterm, "\033[11~", f(1)},
    {xterm, "\033[12~", f(2)},
    {xterm, "\033[13~", f(3)},
    {xterm, "\033[14~", f(4)},
    {xterm, "\033[15~", f(5)},
    {xterm, "\033[17~", f(6)},
    {xterm, "\033[18~", f(7)},
    {xterm, "\033[19~", f(8)},
    {xterm, "\033[20~", f(9)},
    {xterm, "\033[21~", f(10)},
    {xterm, "\033[23~", keys::f11},
    {xterm, "\033[24~", keys::f12},
    {xterm, "\033[11;%m~", f(1)},
    {xterm, "\033[12;%m~", f(2)},
    {xterm, "\033[13;%m~", f(3)},
    {xterm, "\033[14;%m~", f(4)},
    {xterm, "\033[15;%m~", f(5)},
    {xterm, "\033[17;%m~", f(6)},
    {xterm, "\033[18;%m~", f(7)},
    {xterm, "\033[19;%m~", f(8)},
    {xterm, "\033[20;%m~", f(9)},
    {xterm, "\033[21;%m~", f(10)},
    {xterm, "\033[23;%m~", keys::f11},
    {xterm, "\033[24;%m~", keys::f12},
    {xterm, "\033[Z", keys::shiftTab},
    // xterm: the numeric keypad in application mode.
    {xterm, "\033OM", keys::enter},
    {xterm, "\033OX", keypad('=')},
    {xterm, "\033Oj", keypad('*')},
    {xterm, "\033Ok", keypad('+')},
    {xterm, "\033Ol", keypad(',')},
    {xterm, "\033Om", keypad('-')},
    {xterm, "\033On", keypad('.')},
    {xterm, "\033Oo", keypad('/')},
    {xterm, "\033Op", keypad('0')},
    {xterm, "\033Oq", keypad('1')},
    {xterm, "\033Or", keypad('2')},
    {xterm, "\033Os", keypad('3')},
    {xterm, "\033Ot", keypad('4')},
    {xterm, "\033Ou", keypad('5')},
    {xterm, "\033Ov", keypad('6')},
    {xterm, "\033Ow", keypad('7')},
    {xterm, "\033Ox", keypad('8')},
    {xterm, "\033Oy", keypad('9')},

    // The Linux console: F1-F5, and Shift-F1-F10 numbered after F10.
    {linuxConsole, "\033[[A", f(1)},
    {linuxConsole, "\033[[B", f(2)},
    {linuxConsole, "\033[[C", f(3)},
    {linuxConsole, "\033[[D", f(4)},
    {linuxConsole, "\033[[E", f(5)},
    {linuxConsole, "\033[23~", shiftF(1)},
    {linuxConsole, "\033[24~", shiftF(2)},
    {linuxConsole, "\033[25~", shiftF(3)},
    {linuxConsole, "\033[26~", shiftF(4)},
    {linuxConsole, "\033[28~", shiftF(5)},
    {linuxConsole, "\033[29~", shiftF(6)},
    {linuxConsole, "\033[31~", shiftF(7)},
    {linuxConsole, "\033[32~", shiftF(8)},
    {linuxConsole, "\033[33~", shiftF(9)},
    {linuxConsole, "\033[34~", shiftF(10)},

    // rxvt: Shift-F1-F10 as on the Linux console; Ctrl with the final ^,
    // Ctrl-Shift with the same numbers as Shift (Ctrl ranks first); F11 and
    // F12 with $ for Shift and @ for Ctrl-Shift.
    {rxvt, "\033[23~", shiftF(1)},
    {rxvt, "\033[24~", shiftF(2)},
    {rxvt, "\033[25~", shiftF(3)},
    {rxvt, "\033[26~", shiftF(4)},
    {rxvt, "\033[28~", shiftF(5)},
    {rxvt, "\033[29~", shiftF(6)},
    {rxvt, "\033[31~", shiftF(7)},
    {rxvt, "\033[32~", shiftF(8)},
    {rxvt, "\033[33~", shiftF(9)},
    {rxvt, "\033[34~", shiftF(10)},
    {rxvt, "\033[11^", ctrlF(1)},
    {rxvt, "\033[12^", ctrlF(2)},
    {rxvt, "\033[13^", ctrlF(3)},
    {rxvt, "\033[14^", ctrlF(4)},
    {rxvt, "\033[15^", ctrlF(5)},
    {rxvt, "\033[17^", ctrlF(6)},
    {rxvt, "\033[18^", ctrlF(7)},
    {rxvt, "\033[19^", ctrlF(8)},
    {rxvt, "\033[20^", ctrlF(9)},
    {rxvt, "\033[21^", ctrlF(10)},
    {rxvt, "\033[23^", ctrlF(1)},
    {rxvt, "\033[24^", ctrlF(2)},
    {rxvt, "\033[25^", ctrlF(3)},
    {rxvt, "\033[26^", ctrlF(4)},
    {rxvt, "\033[28^", ctrlF(5)},
    {rxvt, "\033[29^", ctrlF(6)},
    {rxvt, "\033[31^", ctrlF(7)},
    {rxvt, "\033[32^", ctrlF(8)},
    {rxvt, "\033[33^", ctrlF(9)},
    {rxvt, "\033[34^", ctrlF(10)},
    {rxvt, "\033[23$", keys::shiftF11},
    {rxvt, "\033[24$", keys::shiftF12},
    {rxvt, "\033[23@", keys::ctrlF11},
    {rxvt, "\033[24@", keys::ctrlF12},
    // rxvt: the editing keys with $ for Shift, ^ for Ctrl, @ for Ctrl-Shift.
    {rxvt, "\033[1$", keys::home},
    {rxvt, "\033[2$", keys::insert},
    {rxvt, "\033[3$", keys::del},
    {rxvt, "\033[4$", keys::end},
    {rxvt, "\033[5$", keys::pageUp},
    {rxvt, "\033[6$", keys::pageDown},
    {rxvt, "\033[7$", keys::home},
    {rxvt, "\033[8$", keys::end},
    {rxvt, "\033[1^", keys::ctrlHome},
    {rxvt, "\033[2^", keys::ctrlInsert},
    {rxvt, "\033[3^", keys::ctrlDelete},
    {rxvt, "\033[4^", keys::ctrlEnd},
    {rxvt, "\033[5^", keys::ctrlPageUp},
    {rxvt, "\033[6^", keys::ctrlPageDown},
    {rxvt, "\033[7^", keys::ctrlHome},
    {rxvt, "\033[8^", keys::ctrlEnd},
    {rxvt, "\033[1@", keys::ctrlHome},
    {rxvt, "\033[2@", keys::ctrlInsert},
    {rxvt, "\033[3@", keys::ctrlDelete},
    {rxvt, "\033[4@", keys::ctrlEnd},
    {rxvt, "\033[5@", keys::ctrlPageUp},
    {rxvt, "\033[6@", keys::ctrlPageDown},
    {rxvt, "\033[7@", keys::ctrlHome},
    {rxvt, "\033[8@", keys::ctrlEnd},
    // rxvt: cursor keys, lower-case finals for Shift (CSI) and Ctrl (SS3).
    {rxvt, "\033[a", keys::up},
    {rxvt, "\033[b", keys::down},
    {rxvt, "\033[c", keys::right},
    {rxvt, "\033[d", keys::left},
    {rxvt, "\033Oa", keys::ctrlUp},
    {rxvt, "\033Ob", keys::ctrlDown},
    {rxvt, "\033Oc", keys::ctrlRight},
    {rxvt, "\033Od", keys::ctrlLeft},
};

// The codes the PC keyboard gives a key alone, with Shift, with Ctrl and
// with Alt. The cursor block has none of its own for Shift.
struct ModifiedCodes {
    // The order matters, as the rows below are filled by position. A shift equal to plain marks a
    // key without a Shift code of its own, and withModifiers tests for just that equality.
    BiosKey plain, shift, ctrl, alt;
};

// withModifiers stops at the first row that holds the key in any column, so a code must not appear
// in two rows. A key with no row here, such as Enter or Shift-Tab, ignores modifiers.
constexpr ModifiedCodes modifiedCodes[] = {
    {f(1), shiftF(1), ctrlF(1), altF(1)},
    {f(2), shiftF(2), ctrlF(2), altF(2)},
    {f(3), shiftF(3), ctrlF(3), altF(3)},
    {f(4), shiftF(4), ctrlF(4), altF(4)},
    {f(5), shiftF(5), ctrlF(5), altF(5)},
    {f(6), shiftF(6), ctrlF(6), altF(6)},
    {f(7), shiftF(7), ctrlF(7), altF(7)},
    {f(8), shiftF(8), ctrlF(8), altF(8)},
    {f(9), shiftF(9), ctrlF(9), altF(9)},
    {f(10), shiftF(10), ctrlF(10), altF(10)},
    {keys::f11, keys::shiftF11, keys::ctrlF11, keys::altF11},
    {keys::f12, keys::shiftF12, keys::ctrlF12, keys::altF12},
    {keys::home, keys::home, keys::ctrlHome, keys::altHome},
    {keys::up, keys::up, keys::ctrlUp, keys::altUp},
    {keys::pageUp, keys::pageUp, keys::ctrlPageUp, keys::altPageUp},
    {keys::left, keys::left, keys::ctrlLeft, keys::altLeft},
    {keys::right, keys::right, keys::ctrlRight, keys::altRight},
    {keys::end, keys::end, keys::ctrlEnd, keys::altEnd},
    {keys::down, keys::down, keys::ctrlDown, keys::altDown},
    {keys::pageDown, keys::pageDown, keys::ctrlPageDown, keys::altPageDown},
    {keys::insert, keys::insert, keys::ctrlInsert, keys::altInsert},
    {keys::del, keys::del, keys::ctrlDelete, keys::altDelete},
};

}  // namespace

// The place is searched for rather than taken from the enum's value, so the rows can be reordered
// to change the ranking without touching the enum.
size_t familyIndex(TerminalFamily family) {
    for (size_t i = 0; i < familyCount; ++i)
        if (terminalFamilies[i].family == family) return i;
    // Reached only for a value that has no row; the result is still a valid index, that of the
    // highest rank.
    return 0;
}

// The match is on the beginning and is case-sensitive: "rxvt-unicode" gives rxvt, while "screen"
// or an empty string matches no prefix and gives the family without one.
TerminalFamily familyOfTerminal(std::string_view term) {
    const FamilyRow* other = &terminalFamilies[0];
    for (const FamilyRow& row : terminalFamilies) {
        // Every string starts with the empty prefix, so this row must be set aside before
        // starts_with is asked; otherwise the xterm row, being first, would win for every
        // terminal.
        if (row.termPrefix.empty())
            other = &row;
        else if (term.starts_with(row.termPrefix))
            return row.family;
    }
    return other->family;
}

// The span refers to the constant table itself, so it stays valid for the whole run of the
// program.
std::span<const KeyForm> keyForms() {
    return forms;
}

int modifiersOfParameter(int m) {
    // Without this, m = 0 would become -1, whose low four bits are all set, and a missing
    // parameter would read as every modifier at once.
    if (m < 2) return 0;
    // Bits above Meta are cut off: m = 17 gives 16, which leaves no modifier.
    int bits = (m - 1) & 0x0F;
    // Meta is folded into Alt before the last mask removes its own bit: m = 9 gives 8, then 10,
    // then 2, which is Alt alone.
    if (bits & 8) bits |= altModifier;
    return bits & 7;
}

// The key may already be a modified one. The modifier it stands for is recovered from its column,
// joined with the new ones, and the strongest picks the code: Shift-F1 with Ctrl gives 1 | 4 = 5,
// hence Ctrl-F1, and Alt-F1 stays Alt-F1 whatever is added.
BiosKey withModifiers(BiosKey key, int modifiers) {
    for (const ModifiedCodes& c : modifiedCodes) {
        int had = key == c.alt ? altModifier : key == c.ctrl ? ctrlModifier : 0;
        // For the cursor block shift and plain are the same code, so Up must count as unmodified
        // here, not as Shift-Up.
        if (key == c.shift && c.shift != c.plain) had = shiftModifier;
        // With nothing recovered, the key belongs to this row only if it is the plain code;
        // otherwise the search goes on.
        if (had == 0 && key != c.plain) continue;
        int all = had | modifiers;
        // The order of these tests is the ranking: with Ctrl and Shift both set, Ctrl returns
        // first and Shift is lost, as one code can show only one modifier.
        if (all & altModifier) return c.alt;
        if (all & ctrlModifier) return c.ctrl;
        if (all & shiftModifier) return c.shift;
        return c.plain;
    }
    return key;
}

}  // namespace pc::terminal
