#pragma once
// DOS date (2Ah) and time (2Ch) for the clock.

namespace dos {

struct DosDate {
    int year, month, day;
};
struct DosTime {
    int hour, minute, second, hundredths;
};

DosDate getDate();
DosTime getTime();

}  // namespace dos
