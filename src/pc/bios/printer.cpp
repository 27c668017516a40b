// LPT1: print jobs into a file, a command's input, or the default printer.

#include "pc/bios/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "pc/bios/timer_tick.h"

namespace pc::bios {

namespace {

constexpr size_t blockBytes = 64 * 1024;
constexpr std::chrono::milliseconds defaultTimeout{30000};
constexpr double longestTimeout = 24 * 3600.0;

int sinkDescriptor() {
    return printer.file >= 0 ? printer.file : printer.command.input;
}

// The machine's timer ticks on while the printer keeps it waiting.
WhileWaiting ticking() {
    return [ticks = TimerTicks()]() mutable { ticks.due(); };
}

// Hands the collected bytes to the sink; false once the sink has failed.
bool flush() {
    if (!printer.failed && !printer.pending.empty() &&
        !writeAll(sinkDescriptor(), printer.pending, printer.timeout, ticking()))
        printer.failed = true;
    printer.pending.clear();
    return !printer.failed;
}

// A file to append to. A FIFO without a reader, or a directory, is not ready
// rather than a wait without end; a FIFO whose reader stops reading is
// waited for no longer than the timeout.
bool openFileSink(const std::string& name) {
    int fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                    0666);
    if (fd < 0) return false;
    printer.file = fd;
    return true;
}

bool startJob() {
    if (!printer.sink) {
        if (defaultPrinterName().empty()) return false;
        return startPipedCommand({"lp"}, printer.command);
    }
    const std::string& sink = *printer.sink;
    if (sink.empty()) return false;
    if (sink[0] == '|') {
        std::string command = sink.substr(1);
        if (command.find_first_not_of(" \t") == std::string::npos) return false;
        return startPipedCommand({"/bin/sh", "-c", command}, printer.command);
    }
    return openFileSink(sink);
}

// Ends the running job; false when its sink failed at any point.
bool endJob() {
    bool ready = flush();
    if (printer.file >= 0) {
        if (::close(printer.file) != 0) ready = false;
        printer.file = -1;
    }
    // A command whose input failed is ended at once: it will print nothing whole.
    if (printer.command.pid >= 0 || printer.command.input >= 0)
        if (!finishPipedCommand(printer.command, printer.timeout, printer.killGrace, !ready,
                                ticking()))
            ready = false;
    printer.command = PipedCommand{};
    printer.users = 0;
    printer.failed = false;
    printer.pending.clear();
    return ready;
}

}  // namespace

std::chrono::milliseconds printerTimeoutOf(const char* text) {
    if (!text) return defaultTimeout;
    // In the C locale's form whatever the host's locale is: "2", "0.5".
    const std::string_view value(text);
    double seconds = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds) ||
        seconds <= 0 || seconds > longestTimeout)
        return defaultTimeout;
    return std::chrono::milliseconds(std::max(1L, std::lround(seconds * 1000)));
}

void setUpPrinter(const std::optional<std::string>& sink) {
    resetPrinter();
    printer.timeout = printerTimeoutOf(std::getenv("TORVA_LPT1_TIMEOUT"));
    if (sink) {
        printer.sink = sink;
    } else if (const char* value = std::getenv("TORVA_LPT1")) {
        printer.sink = std::string(value);
    }
    // A file named relative to where the machine started stays that file
    // when DOS changes the host working directory.
    if (printer.sink && !printer.sink->empty() && (*printer.sink)[0] != '|') {
        std::error_code error;
        std::filesystem::path absolute = std::filesystem::absolute(*printer.sink, error);
        if (!error) printer.sink = absolute.string();
    }
}

void resetPrinter() {
    if (printer.users > 0) endJob();
    printer = PrinterState{};
}

bool openPrinter() {
    if (printer.users > 0) {
        ++printer.users;
        return !printer.failed;
    }
    printer.failed = false;
    printer.pending.clear();
    if (!startJob()) {
        printer.file = -1;
        printer.command = PipedCommand{};
        return false;
    }
    printer.users = 1;
    return true;
}

bool printBytes(std::string_view bytes) {
    if (printer.users == 0 || printer.failed) return false;
    printer.pending.append(bytes);
    if (printer.pending.size() >= blockBytes) return flush();
    return true;
}

bool closePrinter() {
    if (printer.users == 0) return false;
    if (--printer.users > 0) return !printer.failed;
    return endJob();
}

}  // namespace pc::bios
