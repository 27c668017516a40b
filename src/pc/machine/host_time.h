#pragma once
// A host's local time as the PC's clock gives it.

#include <ctime>

#include "pc/machine/host.h"

namespace pc {

// The date and time of `local` (as localtime_r gives it), with `hundredths`
// of a second. A leap second (60) reads as 59: the PC's clock knows none.
HostTime hostTimeOf(const std::tm& local, int hundredths = 0);

}  // namespace pc
