// torva-menu: TORVA's MENU.CNF as text (TOML), and back; torva-menu(1).

#include <iostream>
#include <string>
#include <vector>

#include "menutext/menu_tool.h"

int main(int argc, char** argv) {
    return menutext::runMenuTool(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                 std::cerr);
}
