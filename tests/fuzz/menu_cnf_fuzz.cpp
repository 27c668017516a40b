// MENU.CNF of any content and length: loading never crashes, takes the file
// exactly when it holds a whole record 1 of version 2 or less, and what it
// loaded survives a save and a second load, with the bytes after record 43
// kept.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/program_state.h"
#include "config/configuration.h"
#include "config/configuration_dump.h"
#include "fuzz/fuzz_machine.h"
#include "fuzz/fuzz_target.h"
#include "menucnf/menu_cnf.h"
#include "support/pc_fixture.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "menu_cnf_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::KeepWorkingDirectory keep;
    static fuzz::FuzzMachine machine("menu-cnf", true);
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto file = machine.dir / "MENU.CNF";
    support::writeHostFile(file, input);

    app::resetProgramState();
    const bool loaded = menucnf::loadConfiguration();
    const auto version = size >= 2 ? static_cast<int16_t>(data[0] | (data[1] << 8)) : 0;
    if (loaded != (size >= 128 && version <= 2)) fail("file taken or refused wrongly");
    if (support::readHostFile(file) != input) fail("loading changed the file");
    if (!loaded) return 0;

    const std::string state = config_test::dumpState();
    menucnf::saveConfiguration();
    const std::string saved = support::readHostFile(file);
    if (saved.size() != std::max<size_t>(size, 5504)) fail("saved file has the wrong length");
    if (size > 5504 && saved.compare(5504, std::string::npos, input, 5504) != 0)
        fail("bytes after record 43 changed");

    app::resetProgramState();
    if (!menucnf::loadConfiguration()) fail("saved file not loaded");
    if (config_test::dumpState() != state) fail("configuration changed by a save and a load");
    return 0;
}
