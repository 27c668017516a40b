#include "pc/machine/host_time.h"

#include <algorithm>
#include <ctime>

namespace pc {

HostTime hostTimeOf(const std::tm& local, int hundredths) {
    HostTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.weekday = local.tm_wday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = std::min(local.tm_sec, 59);
    t.hundredths = hundredths;
    return t;
}

HostTime ClockOnlyHost::now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return hostTimeOf(local);
}

std::optional<Input> ClockOnlyHost::nextInput(std::chrono::milliseconds) {
    return std::nullopt;
}

}  // namespace pc
