/*
 * Turns configuration state into text, one named value per line for the configuration and a single
 * line for the attributes. The dump() overloads read the struct they are given, and dumpState()
 * joins both for the global objects. String values pass through quoted(), which keeps blanks and
 * control bytes visible. The result is a copy, so a state can be kept across a reboot and compared
 * afterwards.
 */
#pragma once
// Test helpers: every field of the configuration and of the derived
// attributes as one text, so two states compare in one expectation and a
// difference shows which field it is in.

#include <sstream>
#include <string>

#include "config/configuration.h"

namespace config_test {

inline std::string quoted(const std::string& text) {
    std::ostringstream out;
    out << '"';
    // Unsigned, because the high half of the byte indexes the digit string: 0xB3 picks B and 3,
    // while a negative char would index before the string. Quotes and backslashes are escaped too,
    // so stored text cannot look like an escape.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"')
            out << c;
        else
            out << "\\x"
                << "0123456789ABCDEF"[c >> 4] << "0123456789ABCDEF"[c & 15];
    }
    out << '"';
    return out.str();
}

inline std::string dump(const config::Configuration& c) {
    std::ostringstream out;
    // Functions, command lines, titles and phone labels count from 1, so element 0 of those arrays
    // is not part of the text.
    for (int f = 1; f <= 20; ++f) {
        out << "function " << f << " label " << quoted(c.menuFunctions[f].label) << "\n";
        for (int line = 1; line <= 7; ++line)
            out << "function " << f << " command " << line << " "
                << quoted(c.menuFunctions[f].commands[line]) << "\n";
    }
    for (int t = 1; t <= 3; ++t) out << "title " << t << " " << quoted(c.titleLines[t]) << "\n";
    for (int n = 1; n <= 9; ++n)
        out << "phone label " << n << " " << quoted(c.phoneMenuLabels[n]) << "\n";
    out << "phoneMenuShown " << quoted(c.phoneMenuShown) << "\n"
        << "ctrlMenuShown " << quoted(c.ctrlMenuShown) << "\n"
        << "reservedFlag " << quoted(c.reservedFlag) << "\n"
        << "reservedNumber " << c.reservedNumber << "\n"
        << "phoneComPort " << c.phoneComPort << "\n"
        << "reservedLetter " << quoted(c.reservedLetter) << "\n"
        << "monitorType " << quoted(c.monitorType) << "\n";
    for (int i = 0; i < 8; ++i) out << "colorSlot " << i << " " << c.colorSlots[i] << "\n";
    out << "reservedText1 " << quoted(c.reservedText1) << "\n"
        << "longDistanceNumber " << quoted(c.longDistanceNumber) << "\n"
        << "reservedText3 " << quoted(c.reservedText3) << "\n"
        << "reservedText4 " << quoted(c.reservedText4) << "\n";
    return out.str();
}

inline std::string dump(const config::ScreenAttributes& a) {
    std::ostringstream out;
    // The numbers are decimal: a headings attribute of 0x70 reads 112. The defaults test compares
    // this line word for word, so its names and order are fixed.
    out << "monitorMode " << a.monitorMode << " cursorBottomLine " << a.cursorBottomLine
        << " titles " << a.primaryTitleAttr << "," << a.secondTitleAttr << "," << a.thirdTitleAttr
        << " menus " << a.menusAttr << " phone " << a.phoneMenuAttr << " timeDate "
        << a.timeDateAttr << " instructions " << a.instructionsAttr << " headings "
        << a.headingsAttr << " notice " << a.noticeAttr;
    return out.str();
}

// The whole program's configuration state.
inline std::string dumpState() {
    return dump(config::configuration) + dump(config::screenAttributes) + "\n";
}

}  // namespace config_test
