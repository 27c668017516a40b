#include "menutext/menu_layout.h"

namespace menutext {

namespace {

std::vector<MenuTable> buildLayout() {
    // The keys before the tables come first, whatever the rows' order.
    std::vector<MenuTable> tables = {MenuTable{"", 0, {}}};
    auto tableFor = [&tables](const std::string& name, int function) -> MenuTable& {
        for (MenuTable& table : tables)
            if (table.name == name) return table;
        return tables.emplace_back(MenuTable{name, function, {}});
    };
    // The rows held once, by their tables in the order they first come.
    for (const menucnf::MenuCnfField& row : menucnf::menuCnfFields())
        if (row.scope == menucnf::Scope::Once)
            tableFor(std::string(row.table), 0).keys.push_back(&row);
    for (int f = 1; f <= menucnf::functionCount; ++f) {
        MenuTable& table = tableFor(menucnf::functionTable(f), f);
        for (const menucnf::MenuCnfField& row : menucnf::menuCnfFields())
            if (row.scope == menucnf::Scope::EachFunction) table.keys.push_back(&row);
    }
    return tables;
}

}  // namespace

const std::vector<MenuTable>& menuLayout() {
    static const std::vector<MenuTable> layout = buildLayout();
    return layout;
}

}  // namespace menutext
