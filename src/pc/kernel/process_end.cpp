// DOS 4Ch (end the program) and 4Dh (how the last child ended).

#include "pc/kernel/process.h"
#include "pc/kernel/process_state.h"
#include "pc/kernel/services.h"
#include "pc/machine/program_terminated.h"

namespace pc::kernel {

void terminate(CpuRegisters& r) {
    throw ProgramTerminated(r.al());
}

void getReturnCode(CpuRegisters& r) {
    r.setAl(process.childReturnCode);
    r.setAh(process.childEndType);
    // DOS hands the code out once; asking again gives 0.
    process.childReturnCode = 0;
    process.childEndType = 0;
    r.carry = false;
}

}  // namespace pc::kernel
