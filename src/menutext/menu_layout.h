#pragma once
// The menu text's tables and keys in the order the export writes them,
// made from the rows of MENU.CNF's fields (menucnf/menu_cnf_fields.h): the
// keys before the tables, [settings], [colors], [titles], [phone], then
// [F1] ... [F10] and [CtrlF1] ... [CtrlF10], the rows of each function.

#include <string>
#include <vector>

#include "menucnf/menu_cnf_fields.h"

namespace menutext {

struct MenuTable {
    std::string name;  // "" for the keys before the tables
    int function = 0;  // of a function's table: the function, 1-20
    std::vector<const menucnf::MenuCnfField*> keys;
};

const std::vector<MenuTable>& menuLayout();

}  // namespace menutext
