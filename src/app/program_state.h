#pragma once
// Every module's state back to its start value in one call, so a test
// starts from a clean program.

namespace app {

void resetProgramState();

}  // namespace app
