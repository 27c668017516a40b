#pragma once
// The fixed help texts of the detail screen: entries 0-5 stand in the
// FUNCTIONS column on the right, entries 11-19 explain the lines below them.

#include <array>
#include <string>

namespace configscreens {

extern const std::array<std::string, 20> detailHelpText;

}  // namespace configscreens
