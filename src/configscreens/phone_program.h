#pragma once
// The companion phone program: its long-distance number and its start.

#include "state/records.h"

namespace configscreens {

struct PhoneProgramState {
    // Set at start-up when DIALO.EXE is not in the current directory.
    bool phoneProgramMissing = true;
};
void resetPhoneProgram();
inline PhoneProgramState phoneProgram = state::registered<PhoneProgramState>(resetPhoneProgram);

void editLongDistanceNumber();
// Does not return when the phone program is present.
void startPhoneProgram(int featureNumber);

}  // namespace configscreens
