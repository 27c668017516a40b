#include "ui/clock.h"

#include "config/configuration.h"
#include "dos/dos_clock.h"
#include "ui/video.h"

namespace ui {

namespace {

// Appends a number as two digits with a leading zero. The clock builds its
// text on every keyboard poll, so this stays free of formatting machinery.
void appendTwoDigits(std::string& text, long value) {
    value %= 100;
    text.push_back(static_cast<char>('0' + value / 10));
    text.push_back(static_cast<char>('0' + value % 10));
}

// Seconds since midnight of a time text, from its characters 1-2, 4-5 and 7-8.
long secondsOf(const std::string& text) {
    auto number = [&text](size_t at) { return (text[at] - '0') * 10L + (text[at + 1] - '0'); };
    return 3600 * number(0) + 60 * number(3) + number(6);
}

}  // namespace

[[gnu::hot]] std::string timeText() {
    dos::DosTime t = dos::getTime();
    // To the nearest second: 50 hundredths or more count as one more,
    // carrying into minutes and hours but not into the day, so the last
    // half second before midnight reads "24:00:00" (86,400 seconds).
    long seconds = (t.hour * 60L + t.minute) * 60 + t.second + (t.hundredths >= 50 ? 1 : 0);
    std::string text;
    appendTwoDigits(text, seconds / 3600);
    text.push_back(':');
    appendTwoDigits(text, seconds / 60 % 60);
    text.push_back(':');
    appendTwoDigits(text, seconds % 60);
    return text;
}

std::string dateText() {
    dos::DosDate d = dos::getDate();
    std::string text;
    appendTwoDigits(text, d.month);
    text.push_back('-');
    appendTwoDigits(text, d.day);
    text.push_back('-');
    appendTwoDigits(text, d.year / 100 % 100);
    appendTwoDigits(text, d.year);
    return text;
}

long secondsOfDay() {
    return secondsOf(timeText());
}

[[gnu::hot]] void refreshClock() {
    std::string text = timeText();
    if (text == clockState.lastTimeShown) return;
    clockState.lastTimeShown = text;
    // From the text shown: the time is read once a refresh.
    clockState.secondsNow = secondsOf(text);
    writeText(text, 2, 8, config::screenAttributes.timeDateAttr);
}

void drawDate() {
    writeText(dateText(), 3, 7, config::screenAttributes.timeDateAttr);
}

void resetClock() {
    clockState = ClockState{};
}

}  // namespace ui
