#include "ui/video.h"

#include "pc/pc.h"

namespace ui {

namespace {

constexpr uint16_t biosData = 0x0040;
constexpr uint16_t equipmentWord = 0x0010;
constexpr uint16_t crtBasePortWord = 0x0063;
constexpr uint16_t monochromeMode = 0x0030;  // equipment bits 4-5: 80 x 25 monochrome
constexpr uint16_t monochromeSegment = 0xB000;
constexpr uint16_t colourSegment = 0xB800;
constexpr uint16_t statusPortOffset = 6;
constexpr uint8_t retraceBit = 0x01;
// A status port that never changes (no adapter answers there) must not hang
// the screen: after this many reads the wait gives up.
constexpr int retracePatience = 10000;

uint16_t videoSegment(const pc::Machine& m) {
    uint16_t equipment = m.peekWord(biosData, equipmentWord);
    return (equipment & monochromeMode) == monochromeMode ? monochromeSegment : colourSegment;
}

void waitWhileStatus(pc::Machine& m, uint16_t port, bool retracing) {
    for (int reads = 0; reads < retracePatience; ++reads)
        if (((m.inPort(port) & retraceBit) != 0) != retracing) return;
}

}  // namespace

void writeText(const std::string& text, int row, int column, int attribute) {
    if (text.empty()) return;
    pc::Machine& m = pc::machine();
    uint16_t segment = videoSegment(m);
    uint16_t statusPort =
        static_cast<uint16_t>(m.peekWord(biosData, crtBasePortWord) + statusPortOffset);
    // Cells are consecutive in memory, so a text running past column 80 goes
    // on in the next row; the offset wraps within the segment as on the PC.
    auto offset = static_cast<uint16_t>((row - 1) * 160 + (column - 1) * 2);
    uint16_t high = static_cast<uint16_t>((attribute & 0xFF) << 8);
    for (char c : text) {
        // Store inside a horizontal retrace, so a colour adapter shows no
        // snow: let the current one pass, then catch the start of the next.
        // (The PC disables interrupts between the start and the store; the
        // emulated machine has none that could come between.)
        waitWhileStatus(m, statusPort, true);
        waitWhileStatus(m, statusPort, false);
        m.pokeWord(segment, offset, static_cast<uint16_t>(high | static_cast<uint8_t>(c)));
        offset = static_cast<uint16_t>(offset + 2);
    }
}

}  // namespace ui
