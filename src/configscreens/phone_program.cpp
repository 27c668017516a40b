#include "configscreens/phone_program.h"

#include "dos/dos_registers.h"
#include "dos/launch.h"
#include "dos/overlay.h"

namespace configscreens {

void startPhoneProgram(int featureNumber) {
    if (phoneProgram.phoneProgramMissing) return;
    // The feature digit goes where DOS puts the first character of a
    // program's first parameter: the name of the PSP's first FCB.
    dos::pokeByte(dos::savedPspSegment(), dos::psp::firstFcbName,
                  static_cast<uint8_t>('0' + featureNumber));
    dos::replaceProgram("DIALO.EXE");
}

void resetPhoneProgram() {
    phoneProgram = PhoneProgramState{};
}

}  // namespace configscreens
