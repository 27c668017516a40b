/*
 * Pairs the byte strings a terminal sends with BIOS keys by asking a lookup function for one
 * capability name after another. Which kf names exist decides how the function keys are numbered.
 * The live terminal takes the same path, with tigetstr as the lookup.
 */
#include "pc/terminal/terminfo_keys.h"

#include <string>

#include "pc/machine/key_codes.h"

// After the key codes: term.h defines capability names (tab, lines ...) as macros.
#include <curses.h>
#include <term.h>

namespace pc::terminal {

std::vector<TerminalKey> keysFromDescription(
    const std::function<const char*(const char*)>& lookup) {
    std::vector<TerminalKey> found;
    auto add = [&](const std::string& name, BiosKey key) {
        const char* bytes = lookup(name.c_str());
        if (bytes && *bytes) found.push_back({bytes, key});
    };
    auto has = [&](int n) {
        const char* bytes = lookup(("kf" + std::to_string(n)).c_str());
        return bytes && *bytes;
    };
    // Ten keys from kf`first` on: row(13, keys::shiftF) pairs kf13 with shiftF(1) and kf22 with
    // shiftF(10), so kf23 and kf24 stay unmapped.
    auto row = [&](int first, BiosKey (*key)(int)) {
        for (int n = 1; n <= 10; ++n) add("kf" + std::to_string(first + n - 1), key(n));
    };

    row(1, keys::f);
    if (has(20) && !has(21)) {
        row(11, keys::shiftF);
    } else {
        add("kf11", keys::f11);
        add("kf12", keys::f12);
        row(13, keys::shiftF);
        // kf34 is the last key of the row kf25 to kf34; without it the whole row is left out.
        if (has(34)) row(25, keys::ctrlF);
        if (has(58)) row(49, keys::altF);
    }
    add("khome", keys::home);
    add("kend", keys::end);
    add("kcuu1", keys::up);
    add("kcud1", keys::down);
    add("kcub1", keys::left);
    add("kcuf1", keys::right);
    add("kich1", keys::insert);
    add("kdch1", keys::del);
    add("kpp", keys::pageUp);
    add("knp", keys::pageDown);
    add("kcbt", keys::shiftTab);
    return found;
}

std::vector<TerminalKey> currentTerminalKeys() {
    return keysFromDescription([](const char* name) -> const char* {
        char* s = tigetstr(name);
        // tigetstr gives -1 for a name that is no string capability; passed on, it would be
        // dereferenced as a string.
        if (s == nullptr || s == reinterpret_cast<char*>(-1)) return nullptr;
        return s;
    });
}

}  // namespace pc::terminal
