#pragma once
// What terminals send for the PC's keys, as tables: the terminal families,
// one row each, and one row per family, sequence and BIOS key, so that a
// key a terminal sends in a form of its own is one more row, and a family
// of its own is its name, its row and the rows of its forms.
//
// In a sequence "%m" stands for a modifier parameter m (2 to 16): its bits
// m - 1 are Shift 1, Alt 2, Ctrl 4 and Meta 8 (taken as Alt), and they
// modify the row's key as the PC keyboard would (Alt over Ctrl over Shift).

#include <cstddef>
#include <span>
#include <string_view>

#include "pc/machine/host.h"

namespace pc::terminal {

// xterm and the terminals that follow it (tmux, GNU screen, VTE, konsole
// ...), rxvt and rxvt-unicode, and the Linux console.
enum class TerminalFamily { xterm, rxvt, linuxConsole };

// A family and the terminal types (TERM) that begin with its prefix; the
// family with no prefix is every other terminal's.
struct FamilyRow {
    TerminalFamily family;
    std::string_view termPrefix;
};

// The families, in the order their forms rank where two of them send the
// same bytes for different keys and neither is the terminal's own: the
// first ranks highest.
inline constexpr FamilyRow terminalFamilies[] = {
    {TerminalFamily::xterm, ""},
    {TerminalFamily::rxvt, "rxvt"},
    {TerminalFamily::linuxConsole, "linux"},
};
inline constexpr size_t familyCount = std::size(terminalFamilies);

// A family's place in terminalFamilies.
size_t familyIndex(TerminalFamily family);

// The family of a terminal type (TERM).
TerminalFamily familyOfTerminal(std::string_view term);

struct KeyForm {
    TerminalFamily family;
    std::string_view sequence;
    BiosKey key;
};

std::span<const KeyForm> keyForms();

inline constexpr int shiftModifier = 1;
inline constexpr int altModifier = 2;
inline constexpr int ctrlModifier = 4;

// The modifier bits of a parameter m; 0 for m below 2.
int modifiersOfParameter(int m);

// `key` with `modifiers` added, as the PC keyboard gives it: F1-F12 and the
// cursor block have codes of their own for Shift (F-keys only), Ctrl and
// Alt; any other key stays as it is.
BiosKey withModifiers(BiosKey key, int modifiers);

}  // namespace pc::terminal
