/*
 * Writes a timed, readable log of terminal bytes, keys, mouse events and interrupt calls to the
 * descriptor kept in the shared traceState. start opens it and sets the time the lines count from;
 * stop closes it. Each event function returns early when tracing is off, otherwise builds a line
 * in a local buffer and passes it on whole.
 */
#include "pc/machine/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "pc/machine/posix_io.h"

namespace pc::trace {

namespace {

// One line, written at once (a crash right after it keeps it).
void writeLine(const char* text, size_t length) {
    if (!on()) return;
    writeWhole(traceState.descriptor, std::string_view(text, length));
}

// The milliseconds since the start, and the line's kind.
int lineStart(char* buffer, size_t size, const char* kind) {
    // The steady clock keeps the times from jumping when the system's clock is set.
    auto since = std::chrono::steady_clock::now() - traceState.started;
    long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    // The length returned is where callers append the rest of the line.
    return std::snprintf(buffer, size, "%8lld %s", ms, kind);
}

int registersText(char* buffer, size_t size, const CpuRegisters& r) {
    return std::snprintf(buffer, size,
                         "AX=%04X BX=%04X CX=%04X DX=%04X SI=%04X DI=%04X DS=%04X ES=%04X", r.ax,
                         r.bx, r.cx, r.dx, r.si, r.di, r.ds, r.es);
}

}  // namespace

// Ends a running trace first, then returns an empty string on success or the system's error text.
// After a failure tracing stays off. An existing file is added to, not cleared.
std::string start(const std::string& path) {
    stop();
    int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) return std::strerror(errno);
    traceState.descriptor = fd;
    traceState.started = std::chrono::steady_clock::now();
    static const char opening[] = "       0 trace started\n";
    // The size less 1 leaves out the closing NUL.
    writeLine(opening, sizeof opening - 1);
    return {};
}

void stop() {
    if (!on()) return;
    close(traceState.descriptor);
    traceState.descriptor = -1;
}

void terminalBytes(std::string_view bytes) {
    if (!on()) return;
    // In pieces, so that a long burst (a paste) stays readable.
    constexpr size_t perLine = 32;
    // 70 bytes give lines of 32, 32 and 6.
    for (size_t at = 0; at < bytes.size(); at += perLine) {
        // Room for the time and kind, three characters of hex and one of text per byte, then the
        // gap and the line feed.
        char line[32 + perLine * 3 + perLine + 8];
        int n = lineStart(line, sizeof line, "bytes");
        std::string_view piece = bytes.substr(at, perLine);
        for (unsigned char c : piece) n += std::snprintf(line + n, sizeof line - n, " %02X", c);
        n += std::snprintf(line + n, sizeof line - n, "  ");
        for (unsigned char c : piece)
            line[n++] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
        line[n++] = '\n';
        writeLine(line, static_cast<size_t>(n));
    }
}

void biosKey(BiosKey key) {
    if (!on()) return;
    char line[64];
    int n = lineStart(line, sizeof line, "key");
    // The high byte is the scan code: 1C0Dh prints as scan 28 ascii 13.
    n += std::snprintf(line + n, sizeof line - n, " scan %3d ascii %3d\n", key >> 8, key & 0xFF);
    writeLine(line, static_cast<size_t>(n));
}

void mouseEvent(const MouseEvent& event) {
    if (!on()) return;
    static const char* const kinds[] = {"press", "release", "wheel up", "wheel down"};
    char line[96];
    int n = lineStart(line, sizeof line, "mouse");
    // The kind's number indexes the table, so the names must keep the enum's order. Rows and
    // columns count from 0 and are printed from 1.
    n += std::snprintf(line + n, sizeof line - n, " %s button %d row %d column %d",
                       kinds[static_cast<int>(event.kind)], event.button, event.row + 1,
                       event.column + 1);
    // Steps of the wheel that came at once are one event.
    if (event.steps != 1) n += std::snprintf(line + n, sizeof line - n, " steps %d", event.steps);
    n += std::snprintf(line + n, sizeof line - n, "\n");
    writeLine(line, static_cast<size_t>(n));
}

// Writing the line on destruction puts the registers at entry and at the end on one line, however
// the call is left.
[[gnu::hot]] InterruptCall::~InterruptCall() {
    if (exceptions_ < 0 || !on()) return;
    char line[256];
    int n = lineStart(line, sizeof line, "");
    n += std::snprintf(line + n, sizeof line - n, "int%02X ", number_);
    n += registersText(line + n, sizeof line - n, entry_);
    // Comparing counts, not just testing for an exception, keeps a call made while another
    // exception unwinds from being taken as abandoned. A call left by ProgramTerminated shows as
    // abandoned, without result registers.
    if (std::uncaught_exceptions() > exceptions_) {
        n += std::snprintf(line + n, sizeof line - n, " -> abandoned\n");
    } else {
        n += std::snprintf(line + n, sizeof line - n, " -> ");
        n += registersText(line + n, sizeof line - n, registers_);
        n += std::snprintf(line + n, sizeof line - n, " CF=%d\n", registers_.carry ? 1 : 0);
    }
    writeLine(line, static_cast<size_t>(n));
}

}  // namespace pc::trace
