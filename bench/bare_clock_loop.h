#pragma once
// The least a clock tick can cost on this machine: a loop that wakes at the
// next second (`phase` milliseconds into it), reads the clock and writes
// the time at its place; nothing else. The peer of every idle figure.

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace bench {

inline int bareClockLoop(int phase = 0) {
    for (;;) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        pollfd input{STDIN_FILENO, POLLIN, 0};
        int wait = static_cast<int>((1000 + phase - now.tv_nsec / 1'000'000) % 1000);
        poll(&input, 1, wait == 0 ? 1000 : wait);
        clock_gettime(CLOCK_REALTIME, &now);
        tm local{};
        localtime_r(&now.tv_sec, &local);
        char text[32];
        int n = std::snprintf(text, sizeof text, "\033[2;8H%02d:%02d:%02d", local.tm_hour,
                              local.tm_min, local.tm_sec);
        if (write(STDOUT_FILENO, text, static_cast<size_t>(n)) < 0) return 1;
    }
}

}  // namespace bench
