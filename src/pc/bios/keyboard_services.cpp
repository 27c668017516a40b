#include "pc/bios/keyboard_services.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "pc/bios/mouse_services.h"
#include "pc/machine/interrupts.h"

namespace pc::bios {

namespace {

// The buffer lives where the PC BIOS keeps it: head and tail pointers at
// 0040:001A and 0040:001C, 16 words from 0040:001E to 0040:003D, with its
// bounds at 0040:0080 and 0040:0082. One word always stays free, so head ==
// tail means empty and the buffer holds 15 keys.
constexpr uint16_t headPointer = 0x001A;
constexpr uint16_t tailPointer = 0x001C;
constexpr uint16_t bufferStartPointer = 0x0080;
constexpr uint16_t bufferEndPointer = 0x0082;
constexpr uint16_t bufferStart = 0x001E;
constexpr uint16_t bufferEnd = 0x003E;

uint16_t peekBda(Machine& m, uint16_t offset) {
    return m.peekWord(layout::biosDataSegment, offset);
}
void pokeBda(Machine& m, uint16_t offset, uint16_t value) {
    m.pokeWord(layout::biosDataSegment, offset, value);
}

// The buffer's bounds as the data area gives them, or the standard ones
// should anything have written nonsense there.
struct Bounds {
    uint16_t start, end;
};

Bounds bounds(Machine& m) {
    uint16_t start = peekBda(m, bufferStartPointer);
    uint16_t end = peekBda(m, bufferEndPointer);
    if (start >= end || end - start < 4 || (end - start) % 2 != 0) return {bufferStart, bufferEnd};
    return {start, end};
}

// A head or tail pointer, kept on a word inside the buffer.
uint16_t normalised(uint16_t offset, Bounds b) {
    if (offset < b.start || offset >= b.end || (offset - b.start) % 2 != 0) return b.start;
    return offset;
}

uint16_t advanced(uint16_t offset, Bounds b) {
    offset = static_cast<uint16_t>(offset + 2);
    return offset >= b.end ? b.start : offset;
}

[[gnu::hot]] bool bufferEmpty(Machine& m) {
    Bounds b = bounds(m);
    return normalised(peekBda(m, headPointer), b) == normalised(peekBda(m, tailPointer), b);
}

BiosKey frontKey(Machine& m) {
    Bounds b = bounds(m);
    return peekBda(m, normalised(peekBda(m, headPointer), b));
}

BiosKey takeKey(Machine& m) {
    Bounds b = bounds(m);
    uint16_t head = normalised(peekBda(m, headPointer), b);
    BiosKey key = peekBda(m, head);
    pokeBda(m, headPointer, advanced(head, b));
    return key;
}

// Idle detection. The buffer is empty, so the program is asking the host for
// a key. When it did any work since its previous empty test it is busy and
// must not be held up: look without waiting. Otherwise it is only spinning,
// and may sleep until a key comes or, when it reads the clock between its
// tests (it shows one), until the clock it shows changes: the program
// shows the time to the nearest second, which moves on at the half second.
// A program that reads no clock has nothing to show before the next key.
[[gnu::hot]] std::chrono::milliseconds patience(Machine& m) {
    bool clockShown = m.takeClockRead();
    if (m.takeWork()) return std::chrono::milliseconds(0);
    if (!clockShown) return untilAKey;
    // To the millisecond, so that the wake comes just after the half
    // second, not anywhere in its hundredth.
    HostTime now = m.host().nowForWait();
    int hundredths = std::clamp(now.hundredths, 0, 99);
    int next = hundredths < 50 ? 50 : 150;
    int microseconds = (next - hundredths) * 10'000 - std::clamp(now.microseconds, 0, 9'999);
    return std::chrono::milliseconds((microseconds + 999) / 1000);
}

// Fills the empty buffer from the host if a key comes in time. What the
// mouse reported before it goes to the mouse driver instead, one report at
// a time, and the test finds no key: the program asks its driver and acts on
// the click before it sees the key that came after it.
[[gnu::hot]] void fetchKey(Machine& m) {
    std::optional<Input> input = m.host().nextInput(patience(m));
    if (!input) return;
    if (const BiosKey* key = std::get_if<BiosKey>(&*input))
        putKey(m, *key);
    else
        takeMouseReport(std::get<MouseEvent>(*input));
}

}  // namespace

void initKeyboardBuffer(Machine& machine) {
    pokeBda(machine, bufferStartPointer, bufferStart);
    pokeBda(machine, bufferEndPointer, bufferEnd);
    pokeBda(machine, headPointer, bufferStart);
    pokeBda(machine, tailPointer, bufferStart);
}

bool putKey(Machine& machine, BiosKey key) {
    Bounds b = bounds(machine);
    uint16_t head = normalised(peekBda(machine, headPointer), b);
    uint16_t tail = normalised(peekBda(machine, tailPointer), b);
    uint16_t next = advanced(tail, b);
    if (next == head) return false;
    pokeBda(machine, tail, key);
    pokeBda(machine, tailPointer, next);
    return true;
}

[[gnu::hot]] void keyboardService(Machine& machine, CpuRegisters& r) {
    switch (r.ah()) {
        case keyboardFunction::readKey:
            while (bufferEmpty(machine)) fetchKey(machine);
            r.ax = takeKey(machine);
            // A program answers a key, perhaps only after its next key test
            // (a selection cursor placed after the poll): that test must not wait.
            machine.noteWork();
            break;
        case keyboardFunction::testKey:
            if (bufferEmpty(machine)) fetchKey(machine);
            r.zero = bufferEmpty(machine);
            if (!r.zero) r.ax = frontKey(machine);
            break;
        default:
            break;
    }
}

}  // namespace pc::bios
