#include "app/program_state.h"

#include "state/records.h"

namespace app {

void resetProgramState() {
    state::resetAll();
}

}  // namespace app
