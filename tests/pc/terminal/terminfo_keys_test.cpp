/*
 * Checks how terminfo key strings become PC key codes, first on made-up tables of kf entries, then
 * on this machine's own linux and xterm-256color entries. Both paths yield a list of keys that
 * byBytes turns into a map, so a test looks up a key by the bytes it sends.
 */
#include "pc/terminal/terminfo_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "pc/machine/key_codes.h"
#include "pc/terminal/terminfo_entry.h"

// Last: term.h's capability macros (tab, lines ...) clash with ordinary names.
#include <curses.h>
#include <term.h>

namespace terminal_test {

std::vector<pc::terminal::TerminalKey> terminfoKeysOf(const char* term) {
    int error = 0;
    TERMINAL* before = cur_term;
    // With an error pointer given, setupterm returns on an unknown name instead of ending the
    // process, and the caller gets an empty list.
    if (setupterm(term, 1, &error) != OK) return {};
    auto found = pc::terminal::currentTerminalKeys();
    // set_curterm puts the earlier terminal back and returns the one set up above, which is then
    // freed; its strings must be read before this.
    del_curterm(set_curterm(before));
    return found;
}

}  // namespace terminal_test

namespace {

namespace keys = pc::keys;
using pc::BiosKey;

std::map<std::string, BiosKey> byBytes(const std::vector<pc::terminal::TerminalKey>& found) {
    std::map<std::string, BiosKey> m;
    for (const auto& k : found) m[k.bytes] = k.key;
    return m;
}

// A description given as name -> string.
std::vector<pc::terminal::TerminalKey> fromTable(const std::map<std::string, std::string>& caps) {
    return pc::terminal::keysFromDescription([&](const char* name) -> const char* {
        auto it = caps.find(name);
        return it == caps.end() ? nullptr : it->second.c_str();
    });
}

TEST(TerminfoKeys, TwentyFunctionKeysMeanTheShiftedRowFollowsF10) {
    std::map<std::string, std::string> caps;
    for (int n = 1; n <= 20; ++n) caps["kf" + std::to_string(n)] = "\033[k" + std::to_string(n);
    auto m = byBytes(fromTable(caps));
    EXPECT_EQ(m["\033[k10"], keys::f(10));
    EXPECT_EQ(m["\033[k11"], keys::shiftF(1));
    EXPECT_EQ(m["\033[k20"], keys::shiftF(10));
}

// Rows of twelve: kf13 starts Shift, kf25 Ctrl, kf37 Ctrl-Shift and kf49 Alt, so kf58 is 58 - 48 =
// 10, Alt-F10.
TEST(TerminfoKeys, TwelveKeyRowsPlaceShiftCtrlAndAlt) {
    std::map<std::string, std::string> caps;
    for (int n = 1; n <= 63; ++n) caps["kf" + std::to_string(n)] = "\033[k" + std::to_string(n);
    auto m = byBytes(fromTable(caps));
    EXPECT_EQ(m["\033[k11"], keys::f11);
    EXPECT_EQ(m["\033[k13"], keys::shiftF(1));
    EXPECT_EQ(m["\033[k22"], keys::shiftF(10));
    EXPECT_EQ(m["\033[k25"], keys::ctrlF(1));
    EXPECT_EQ(m["\033[k34"], keys::ctrlF(10));
    EXPECT_EQ(m["\033[k49"], keys::altF(1));
    EXPECT_EQ(m["\033[k58"], keys::altF(10));
    // Asked with count, as operator[] would add the missing entry.
    EXPECT_EQ(m.count("\033[k37"), 0u);  // Ctrl-Shift: nothing on the PC
}

TEST(TerminfoKeys, RealEntriesGiveTheirCursorAndFunctionKeys) {
    auto linux = byBytes(terminal_test::terminfoKeysOf("linux"));
    if (linux.empty()) GTEST_SKIP() << "no terminfo entry for linux";
    EXPECT_EQ(linux["\033[[A"], keys::f(1));
    // This is kf13 in an entry that ends at kf20, so rows of ten apply: 13 - 10 = 3.
    EXPECT_EQ(linux["\033[25~"], keys::shiftF(3));
    EXPECT_EQ(linux["\033[1~"], keys::home);
    auto xterm = byBytes(terminal_test::terminfoKeysOf("xterm-256color"));
    EXPECT_EQ(xterm["\033OH"], keys::home);
    EXPECT_EQ(xterm["\033[1;5P"], keys::ctrlF(1));
}

}  // namespace
