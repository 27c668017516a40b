#pragma once
// Every module's state back to its start value in one call, so a test
// starts from a clean program: each record of the program registers its
// reset where it is defined (state/records.h).

namespace app {

void resetProgramState();

}  // namespace app
