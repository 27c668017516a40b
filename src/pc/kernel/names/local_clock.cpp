/*
 * Adds a cached UTC offset to the time and breaks the sum down with gmtime_r, calling localtime_r
 * only when the hour changes.
 */
#include "pc/kernel/names/local_clock.h"

namespace pc::kernel::names {

void LocalClock::breakDown(time_t when, struct tm& out) {
    // Rounds down before 1970 too: -1 gives -3600, not 0.
    time_t hour = when - ((when % 3600) + 3600) % 3600;
    if (hour != hourStart) {
        struct tm local;
        if (!::localtime_r(&hour, &local)) {
            out = {};
            return;
        }
        hourStart = hour;
        offset = local.tm_gmtoff;
    }
    time_t shifted = when + offset;
    ::gmtime_r(&shifted, &out);
}

}  // namespace pc::kernel::names
