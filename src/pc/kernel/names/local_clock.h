#pragma once
// Local time of host times, remembering the offset of the last hour asked
// for: a listing's times mostly fall in few hours, and localtime_r for every
// entry would cost as much as the listing itself.

#include <ctime>

namespace pc::kernel::names {

struct LocalClock {
    time_t hourStart = -1;
    long offset = 0;

    void breakDown(time_t when, struct tm& out);
};

// The names room's clock (names_state.h).
LocalClock& localClock();

}  // namespace pc::kernel::names
