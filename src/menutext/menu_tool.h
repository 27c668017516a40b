#pragma once
// torva-menu: export, import and check of MENU.CNF as text. Returns the
// exit status: 0 done, 1 a problem with the input (told on `err`), 2 wrong
// usage.

#include <ostream>
#include <string>
#include <vector>

namespace menutext {

extern const char* const usageText;

// `arguments` without the program's name.
int runMenuTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace menutext
