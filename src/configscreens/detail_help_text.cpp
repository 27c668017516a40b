/*
 * Holds the fixed text that drawDetailScreen writes by index.
 */
#include "configscreens/detail_help_text.h"

namespace configscreens {

// The index sets the row: entry 1 lands on row 6, entry 11 on row 15; 6 to 10 are not drawn, so an
// insertion would shift the rest.
const std::array<std::string, 20> detailHelpText = {
    "",
    "@D  Disk Management",
    "@H  Help Screen",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "Line 0 is a description that appears on the menu.",
    "Lines 1 thru 7 represent DOS commands that will be executed",
    "   when the function key is pressed. The last line should",
    "   execute the batch file to begin the menu.  For example",
    "                    cd\\lotus ",
    "                    123     ",
    "                    signon ",
    " ",
    "Line 1 may also be any of the functions shown on the right.",
};

}  // namespace configscreens
