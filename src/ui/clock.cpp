#include "ui/clock.h"

#include <cstdio>

#include "config/configuration.h"
#include "dos/dos_clock.h"
#include "ui/video.h"

namespace ui {

namespace {

std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

}  // namespace

std::string timeText() {
    dos::DosTime t = dos::getTime();
    // To the nearest second: 50 hundredths or more count as one more,
    // carrying into minutes and hours; midnight follows 23:59:59.
    long seconds = (t.hour * 60L + t.minute) * 60 + t.second + (t.hundredths >= 50 ? 1 : 0);
    seconds %= 86400;
    return twoDigits(static_cast<int>(seconds / 3600)) + ":" +
           twoDigits(static_cast<int>(seconds / 60 % 60)) + ":" +
           twoDigits(static_cast<int>(seconds % 60));
}

std::string dateText() {
    dos::DosDate d = dos::getDate();
    char year[8];
    std::snprintf(year, sizeof year, "%04d", d.year % 10000);
    return twoDigits(d.month) + "-" + twoDigits(d.day) + "-" + year;
}

long secondsOfDay() {
    std::string text = timeText();
    auto number = [&text](size_t at) { return (text[at] - '0') * 10L + (text[at + 1] - '0'); };
    return 3600 * number(0) + 60 * number(3) + number(6);
}

void refreshClock() {
    std::string text = timeText();
    if (text == clockState.lastTimeShown) return;
    clockState.lastTimeShown = text;
    clockState.secondsNow = secondsOfDay();
    writeText(text, 2, 8, config::screenAttributes.timeDateAttr);
}

void drawDate() {
    writeText(dateText(), 3, 7, config::screenAttributes.timeDateAttr);
}

void resetClock() {
    clockState = ClockState{};
}

}  // namespace ui
