// Random key sequences through the configuration screen and the three
// screens it opens (detail, colour, long distance). Afterwards the
// configuration must still keep its shape, save as a whole MENU.CNF and load
// back to the same values.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "config/configuration.h"
#include "configscreens/config_screen.h"
#include "configscreens/phone_program.h"
#include "fuzz/fuzz_machine.h"
#include "fuzz/fuzz_target.h"
#include "menucnf/menu_cnf.h"
#include "pc/headless/headless_host.h"
#include "pc/kernel/host/fault_injection.h"
#include "pc/machine/key_codes.h"

namespace {

using namespace pc::keys;

// Inputs longer than this are cut: every key may redraw a whole screen.
constexpr size_t maxKeys = 96;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "config_screens_fuzz: %s\n", what.c_str());
    std::abort();
}

// The keys that mean something on one of the screens, and a few that do not.
std::vector<pc::BiosKey> keyAlphabet() {
    std::vector<pc::BiosKey> keys = {ctrlEnd,   alt('C'), alt('T'),  up,       down,
                                     home,      end,      left,      right,    del,
                                     backspace, enter,    escape,    tab,      pageUp,
                                     insert,    ctrlHome, shiftF(1), alt('X'), altDigit('3')};
    for (int n = 1; n <= 10; ++n) {
        keys.push_back(f(n));
        keys.push_back(altF(n));
    }
    for (int n : {1, 5, 10}) keys.push_back(ctrlF(n));
    for (char c : std::string("ABCDEHIabcdehiz0123456789.+- \"~xyz")) keys.push_back(character(c));
    return keys;
}

std::string cut(const std::string& text, size_t width) {
    return text.substr(0, width);
}

std::string padded(const std::string& text, size_t width) {
    std::string out = cut(text, width);
    out.resize(width, ' ');
    return out;
}

// The shape every screen must leave the configuration in.
void checkShape(const config::Configuration& c) {
    for (int f = 1; f <= 20; ++f)
        if (c.menuFunctions[f].label.size() != 10) fail("label of function " + std::to_string(f));
    for (int n = 1; n <= 9; ++n)
        if (c.phoneMenuLabels[n].size() != 10) fail("phone label " + std::to_string(n));
    for (const auto* flag : {&c.phoneMenuShown, &c.ctrlMenuShown})
        if (*flag != "Y" && *flag != "N") fail("a Y/N switch holds \"" + *flag + "\"");
    if (c.monitorType != "M" && c.monitorType != "C" && c.monitorType != "B")
        fail("monitor type \"" + c.monitorType + "\"");
    if (c.phoneComPort != 1 && c.phoneComPort != 2) fail("phone port");
    for (int i = 0; i < 8; ++i)
        if (c.colorSlots[i] < 0 || c.colorSlots[i] > 16) fail("colour slot " + std::to_string(i));
}

// What MENU.CNF gives back for the configuration in memory.
config::Configuration asReadBack(config::Configuration c) {
    auto text = [](const std::string& t) { return config::trimField(cut(t, 32)); };
    for (int t = 1; t <= 3; ++t) c.titleLines[t] = padded(c.titleLines[t], 32);
    for (int f = 1; f <= 20; ++f)
        for (int line = 1; line <= 7; ++line)
            c.menuFunctions[f].commands[line] = text(c.menuFunctions[f].commands[line]);
    c.reservedText1 = text(c.reservedText1);
    c.longDistanceNumber = text(c.longDistanceNumber);
    c.reservedText3 = text(c.reservedText3);
    c.reservedText4 = text(c.reservedText4);
    return c;
}

// The first field in which `got` differs from `want`, or "".
std::string firstDifference(const config::Configuration& want, const config::Configuration& got) {
    std::string differs;
    auto same = [&differs](const std::string& what, const auto& a, const auto& b) {
        if (differs.empty() && !(a == b)) differs = what;
    };
    for (int f = 1; f <= 20; ++f) {
        same("label", want.menuFunctions[f].label, got.menuFunctions[f].label);
        for (int line = 1; line <= 7; ++line)
            same("command line", want.menuFunctions[f].commands[line],
                 got.menuFunctions[f].commands[line]);
    }
    for (int t = 1; t <= 3; ++t) same("title", want.titleLines[t], got.titleLines[t]);
    for (int n = 1; n <= 9; ++n)
        same("phone label", want.phoneMenuLabels[n], got.phoneMenuLabels[n]);
    same("phoneMenuShown", want.phoneMenuShown, got.phoneMenuShown);
    same("ctrlMenuShown", want.ctrlMenuShown, got.ctrlMenuShown);
    same("reservedFlag", want.reservedFlag, got.reservedFlag);
    same("reservedNumber", want.reservedNumber, got.reservedNumber);
    same("phoneComPort", want.phoneComPort, got.phoneComPort);
    same("reservedLetter", want.reservedLetter, got.reservedLetter);
    same("monitorType", want.monitorType, got.monitorType);
    same("colorSlots", want.colorSlots, got.colorSlots);
    same("reservedText1", want.reservedText1, got.reservedText1);
    same("longDistanceNumber", want.longDistanceNumber, got.longDistanceNumber);
    same("reservedText3", want.reservedText3, got.reservedText3);
    same("reservedText4", want.reservedText4, got.reservedText4);
    return differs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<pc::BiosKey> alphabet = keyAlphabet();
    if (size == 0) return 0;

    // One machine for all inputs; each input starts from a fresh program state.
    fuzz::KeepWorkingDirectory keep;
    // Its saves go to memory, and their flushes are counted, not done: a
    // flush to a disk for every input would cost more than the input.
    static fuzz::FuzzMachine machine("config-screens", true);
    pc::kernel::host::skipFlushes(true);
    pc::headless::HeadlessHost& host = machine.host;
    app::resetProgramState();
    std::filesystem::remove(machine.dir / "MENU.CNF");

    // The first byte chooses the starting point: phone program, monitor type.
    config::applyDefaults();
    configscreens::phoneProgram.phoneProgramMissing = (data[0] & 1) != 0;
    const int start = (data[0] >> 1) % 3;
    config::configuration.monitorType = std::string(1, "MCB"[start]);
    config::applyMonitorType();
    const config::Configuration started = config::configuration;

    // Bytes within the alphabet are its keys; the others are typed as they are.
    for (size_t i = 1; i < size && i <= maxKeys; ++i) {
        uint8_t b = data[i];
        host.key(b < alphabet.size() ? alphabet[b] : character(b));
    }
    try {
        // Ctrl-End leaves the screen (saving when something changed); come back in.
        for (;;) configscreens::runConfigScreen();
    } catch (const pc::headless::ScriptEnded&) {
    }

    checkShape(config::configuration);
    // A starting point left as it was saves and loads as it did the first
    // time: that round trip is not repeated.
    static bool startChecked[3] = {};
    if (firstDifference(started, config::configuration).empty()) {
        if (startChecked[start]) return 0;
        startChecked[start] = true;
    }
    const config::Configuration expected = asReadBack(config::configuration);
    menucnf::saveConfiguration();
    if (std::filesystem::file_size(machine.dir / "MENU.CNF") != 5504)
        fail("MENU.CNF is not 5,504 bytes");
    config::resetConfiguration();
    if (!menucnf::loadConfiguration()) fail("MENU.CNF does not load");
    const std::string differs = firstDifference(expected, config::configuration);
    if (!differs.empty()) fail(differs + " differs after reloading");
    return 0;
}
