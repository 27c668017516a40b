#pragma once
// The screen as the program leaves it for the batch file: the cursor at
// row 22, column 1, in the normal shape of the display adapter.

namespace app {

void endProgram();

}  // namespace app
