#pragma once
// The running clock on row 2 and the date on row 3 of every full screen.

#include <string>

#include "state/records.h"

namespace ui {

struct ClockState {
    std::string lastTimeShown;  // empty at start-up, so the first refresh writes
    long secondsNow = 0;        // seconds since midnight at the last refresh
};
void resetClock();
inline ClockState clockState = state::registered<ClockState>(resetClock);

void refreshClock();
void drawDate();
long secondsOfDay();

// "hh:mm:ss" from the DOS time rounded to the nearest second, "mm-dd-yyyy" from the DOS date.
std::string timeText();
std::string dateText();

}  // namespace ui
