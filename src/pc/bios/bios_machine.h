#pragma once
// The machine the BIOS was installed on, for the services that are not
// called with one (the speaker, the keyboard's interrupt side).

#include "pc/machine/machine.h"

namespace pc::bios {

// Null before install and after uninstall.
Machine* installedMachine();

}  // namespace pc::bios
