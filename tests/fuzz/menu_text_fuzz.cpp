// A menu text of any bytes imported with torva-menu: never a crash, never a
// MENU.CNF written from a text with a problem (the old one stays, byte for
// byte), and a text taken gives records that export and import again to
// the same bytes, with the bytes after record 43 kept. Half the inputs are
// spliced into a sound text, so that they get past the TOML parser.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "fuzz/fuzz_machine.h"
#include "fuzz/fuzz_target.h"
#include "menucnf/menu_cnf_format.h"
#include "menucnf/records_of.h"
#include "menutext/menu_text.h"
#include "menutext/menu_tool.h"
#include "support/pc_fixture.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "menu_text_fuzz: %s\n", what);
    std::abort();
}

struct Scratch {
    Scratch() : dir(fuzz::makeScratchDirectory("menu-text", true)) {}
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
};

const std::string tail = "after record 43";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::KeepWorkingDirectory keep;
    static Scratch scratch;
    static const std::string old = menucnf_test::recordsOf() + tail;
    static const std::string sound = menutext::exportText(menucnf_test::recordsOf(
        [](config::Configuration& c) { c.menuFunctions[4].commands[2] = "CD \\WORK"; }));

    std::string text(reinterpret_cast<const char*>(data), size);
    if (size > 2 && data[0] % 2 == 0) {
        const size_t at = ((static_cast<size_t>(data[1]) << 8) | data[2]) % sound.size();
        text = sound.substr(0, at) + text.substr(3) + sound.substr(at);
    }
    const auto textFile = scratch.dir / "menu.toml";
    const auto menuCnf = scratch.dir / "MENU.CNF";
    support::writeHostFile(textFile, text);
    support::writeHostFile(menuCnf, old);

    std::ostringstream out, err;
    const int status =
        menutext::runMenuTool({"import", textFile.string(), menuCnf.string()}, out, err);
    const std::string written = support::readHostFile(menuCnf);
    const menutext::ImportResult result = menutext::importText(text);
    if (status != 0) {
        if (status != 1) fail("a text with a problem gave another status than 1");
        if (written != old) fail("MENU.CNF written from a text with a problem");
        if (result.problems.empty()) fail("refused a text without telling a problem");
        if (err.str().empty()) fail("refused a text without a word");
        return 0;
    }
    if (!result.problems.empty()) fail("took a text with a problem");
    if (written != result.records + tail) fail("MENU.CNF is not the text's records and the tail");
    const menutext::ImportResult again = menutext::importText(menutext::exportText(result.records));
    if (again.records != result.records) fail("the records of a text do not round-trip");
    return 0;
}
