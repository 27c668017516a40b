// The rows of MENU.CNF's fields against the screens: the values a row says
// the screens give are the values the screens give.

#include "menucnf/menu_cnf_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "configscreens/color_number.h"
#include "configscreens/config_screen.h"
#include "configscreens/phone_program.h"
#include "menucnf/menu_cnf_records.h"
#include "support/headless_machine.h"

namespace {

using menucnf::MenuCnfField;

// Linear search by table and key. A missing row throws, so a misspelt key fails the test that
// asked for it instead of comparing against some other row.
const MenuCnfField& rowOf(std::string_view table, std::string_view key) {
    for (const MenuCnfField& row : menucnf::menuCnfFields())
        if (row.table == table && row.key == key) return row;
    throw std::invalid_argument("no row " + std::string(key));
}

// What the row allows, as the texts the screens store.
std::set<std::string> allowedOf(const MenuCnfField& row) {
    std::set<std::string> values;
    // A character row lists its values one by one in a string; any other kind is a range with both
    // ends included, so least 1 and most 3 would give "1", "2" and "3".
    if (row.kind == menucnf::FieldKind::Character)
        for (char c : row.screens.characters) values.insert(std::string(1, c));
    else
        for (int n = row.screens.least; n <= row.screens.most; ++n)
            values.insert(std::to_string(n));
    return values;
}

class MenuCnfFields : public support::HeadlessMachine {};

TEST_F(MenuCnfFields, TheOptionLettersGiveWhatTheRowsAllow) {
    config::applyDefaults();
    configscreens::phoneProgram.phoneProgramMissing = false;
    config::Configuration& c = config::configuration;
    struct Option {
        std::string key;
        char letter;
        // Sets the field to a value no screen gives; then reads it as text.
        std::function<void()> spoil;
        std::function<std::string()> value;
    };
    // The lambdas hold c by reference, so they reach the global configuration that applyOptionKey
    // changes, not a copy of it.
    const std::vector<Option> letters = {
        {"phone_com_port", 'D', [&] { c.phoneComPort = 3; },
         [&] { return std::to_string(c.phoneComPort); }},
        {"monitor_type", 'E', [&] { c.monitorType = "X"; }, [&] { return c.monitorType; }},
        {"phone_menu_shown", 'H', [&] { c.phoneMenuShown = "Q"; },
         [&] { return c.phoneMenuShown; }},
        {"ctrl_menu_shown", 'I', [&] { c.ctrlMenuShown = "Q"; }, [&] { return c.ctrlMenuShown; }},
    };
    for (const Option& option : letters) {
        SCOPED_TRACE(option.key);
        const MenuCnfField& row = rowOf("settings", option.key);
        // Without limits the row has no set of values to compare with, so the rest of the loop
        // would prove nothing.
        ASSERT_TRUE(row.screens.limited);
        option.spoil();
        std::set<std::string> given;
        // The value is read after the press, so the spoilt one enters the set only if a press
        // leaves it there. A field that flips between two values gives each of them twice in four
        // presses, and the set holds two.
        for (int press = 0; press < 4; ++press) {
            configscreens::applyOptionKey(option.letter);
            given.insert(option.value());
        }
        EXPECT_EQ(given, allowedOf(row));
    }
}

TEST_F(MenuCnfFields, TheColourScreenTakesWhatTheRowsAllow) {
    for (const MenuCnfField& row : menucnf::menuCnfFields()) {
        if (row.table != "colors") continue;
        SCOPED_TRACE(row.key);
        // Both sides must agree on refusals as well as on accepted numbers. Starting at -3 also
        // covers texts with a minus sign.
        for (int n = -3; n <= 40; ++n)
            EXPECT_EQ(configscreens::colorNumberOf(std::to_string(n)).has_value(),
                      menucnf::screensGive(row.screens, static_cast<int16_t>(n)))
                << n;
    }
}

TEST_F(MenuCnfFields, TheVersionWrittenIsTheOneTheRowAllows) {
    const MenuCnfField& row = rowOf("", "version");
    const std::string records = menucnf::encodeRecords(config::Configuration{});
    // Equal ends make the range a single value, so the check below accepts exactly one version
    // word.
    EXPECT_EQ(row.screens.least, row.screens.most);
    EXPECT_TRUE(menucnf::screensGive(row.screens, menucnf::wordAt(records, row.at(0, 1))));
}

}  // namespace
