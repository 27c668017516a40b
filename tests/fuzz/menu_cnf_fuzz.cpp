// MENU.CNF of any content and length: loading never crashes, takes the file
// exactly when it holds a whole record 1 of version 2 or less, and what it
// loaded survives a save and a second load, with the bytes after record 43
// kept.

#include <unistd.h>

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
#include "fuzz/fuzz_target.h"
#include "menucnf/menu_cnf.h"
#include "pc/headless/headless_host.h"
#include "pc/pc.h"
#include "support/pc_fixture.h"

namespace {

// One machine for all inputs, on a directory of its own.
struct FuzzMachine {
    FuzzMachine() {
        // Memory-backed where there is such a place: thousands of small
        // writes and renames need not reach a disk.
        std::error_code error;
        const std::filesystem::path shm = "/dev/shm";
        const auto base =
            std::filesystem::is_directory(shm, error) && access(shm.c_str(), W_OK) == 0
                ? shm
                : std::filesystem::temp_directory_path();
        dir = base / ("torva-menu-cnf-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        pc::BootOptions options;
        options.drives = {{'C', dir}};
        options.workingDirectory = dir;
        pc::boot(host, options);
    }
    ~FuzzMachine() {
        pc::shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    pc::headless::HeadlessHost host;
    std::filesystem::path dir;
};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "menu_cnf_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzMachine machine;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto file = machine.dir / "MENU.CNF";
    support::writeHostFile(file, input);

    app::resetProgramState();
    const bool loaded = config::loadConfiguration();
    const auto version = size >= 2 ? static_cast<int16_t>(data[0] | (data[1] << 8)) : 0;
    if (loaded != (size >= 128 && version <= 2)) fail("file taken or refused wrongly");
    if (support::readHostFile(file) != input) fail("loading changed the file");
    if (!loaded) return 0;

    const std::string state = config_test::dumpState();
    config::saveConfiguration();
    const std::string saved = support::readHostFile(file);
    if (saved.size() != std::max<size_t>(size, 5504)) fail("saved file has the wrong length");
    if (size > 5504 && saved.compare(5504, std::string::npos, input, 5504) != 0)
        fail("bytes after record 43 changed");

    app::resetProgramState();
    if (!config::loadConfiguration()) fail("saved file not loaded");
    if (config_test::dumpState() != state) fail("configuration changed by a save and a load");
    return 0;
}
