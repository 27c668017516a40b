#pragma once
// The two help pages: 48 lines of 58 characters, lines 1-24 on page 1 and
// 25-48 on page 2, each page turned by any key.

#include <array>
#include <string>

namespace app {

constexpr int helpLineWidth = 58;

// helpLines[1] .. helpLines[48]; [0] is unused.
extern const std::array<std::string, 49> helpLines;

void showHelpPages();

}  // namespace app
