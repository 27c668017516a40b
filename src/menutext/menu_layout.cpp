#include "menutext/menu_layout.h"

#include <array>
#include <utility>

#include "menucnf/menu_cnf_format.h"

namespace menutext {

namespace {

using config::Configuration;

// The colour slots by the names the colour screen shows them under.
constexpr std::array<const char*, 8> colorSlotNames = {
    "Primary Title", "Second Title",  "Third Title",  "Menus",
    "Phone Menu",    "Time and Date", "Instructions", "Headings"};

MenuKey keyOf(const std::string& name, ValueKind kind, size_t width = 0, int entries = 1) {
    MenuKey key;
    key.name = name;
    key.kind = kind;
    key.width = width;
    key.entries = entries;
    return key;
}

MenuKey character(const std::string& name, std::string Configuration::*field) {
    MenuKey key = keyOf(name, ValueKind::Character);
    key.text = [field](Configuration& c, int) -> std::string& { return c.*field; };
    return key;
}

MenuKey number(const std::string& name, std::function<int16_t&(Configuration&)> field) {
    MenuKey key = keyOf(name, ValueKind::Number);
    key.number = std::move(field);
    return key;
}

MenuKey text(const std::string& name, size_t width,
             std::function<std::string&(Configuration&, int)> field) {
    MenuKey key = keyOf(name, ValueKind::Text, width);
    key.text = std::move(field);
    return key;
}

MenuKey textList(const std::string& name, const std::string& entryName, size_t width, int entries,
                 std::function<std::string&(Configuration&, int)> field) {
    MenuKey key = keyOf(name, ValueKind::TextList, width, entries);
    key.entryName = entryName;
    key.text = std::move(field);
    return key;
}

MenuKey textField(const std::string& name, std::string Configuration::*field) {
    return text(name, menucnf::fieldLength,
                [field](Configuration& c, int) -> std::string& { return c.*field; });
}

MenuTable settingsTable() {
    return {
        "settings",
        {character("phone_menu_shown", &Configuration::phoneMenuShown),
         character("ctrl_menu_shown", &Configuration::ctrlMenuShown),
         number("phone_com_port", [](Configuration& c) -> int16_t& { return c.phoneComPort; }),
         character("monitor_type", &Configuration::monitorType),
         character("reserved_flag", &Configuration::reservedFlag),
         number("reserved_number", [](Configuration& c) -> int16_t& { return c.reservedNumber; }),
         character("reserved_letter", &Configuration::reservedLetter),
         textField("reserved_text1", &Configuration::reservedText1),
         textField("reserved_text3", &Configuration::reservedText3),
         textField("reserved_text4", &Configuration::reservedText4)}};
}

MenuTable colorsTable() {
    MenuTable table{"colors", {}};
    for (size_t slot = 0; slot < colorSlotNames.size(); ++slot)
        table.keys.push_back(number(colorSlotNames[slot], [slot](Configuration& c) -> int16_t& {
            return c.colorSlots[slot];
        }));
    return table;
}

MenuTable titlesTable() {
    MenuTable table{"titles", {}};
    for (int t = 1; t <= 3; ++t)
        table.keys.push_back(
            text("line" + std::to_string(t), menucnf::fieldLength,
                 [t](Configuration& c, int) -> std::string& { return c.titleLines[t]; }));
    return table;
}

MenuTable phoneTable() {
    return {"phone",
            {textList("labels", "label", menucnf::labelLength, 9,
                      [](Configuration& c, int n) -> std::string& { return c.phoneMenuLabels[n]; }),
             textField("long_distance_number", &Configuration::longDistanceNumber)}};
}

MenuTable functionTable(const std::string& name, int f) {
    MenuKey commands = textList(
        "commands", "command line", menucnf::fieldLength, 7,
        [f](Configuration& c, int n) -> std::string& { return c.menuFunctions[f].commands[n]; });
    commands.commandLine = true;
    return {name,
            {text("label", menucnf::labelLength,
                  [f](Configuration& c, int) -> std::string& { return c.menuFunctions[f].label; }),
             commands}};
}

std::vector<MenuTable> buildLayout() {
    std::vector<MenuTable> tables = {settingsTable(), colorsTable(), titlesTable(), phoneTable()};
    for (int n = 1; n <= 10; ++n) tables.push_back(functionTable("F" + std::to_string(n), n));
    for (int n = 1; n <= 10; ++n)
        tables.push_back(functionTable("CtrlF" + std::to_string(n), 10 + n));
    return tables;
}

}  // namespace

const std::vector<MenuTable>& menuLayout() {
    static const std::vector<MenuTable> layout = buildLayout();
    return layout;
}

}  // namespace menutext
