#include "ui/video.h"

#include "pc/pc.h"

namespace ui {

namespace {

namespace layout = pc::layout;

// A status port that never changes (no adapter answers there) must not hang
// the screen: after this many reads the wait gives up.
constexpr int retracePatience = 10000;

uint16_t videoSegment(const pc::Machine& m) {
    uint16_t equipment = m.peekWord(layout::biosDataSegment, layout::equipmentWord);
    return (equipment & layout::equipmentVideoBits) == layout::equipmentMonochrome
               ? layout::monoVideoSegment
               : layout::colorVideoSegment;
}

void waitWhileStatus(pc::Machine& m, uint16_t port, bool retracing) {
    for (int reads = 0; reads < retracePatience; ++reads)
        if (((m.inPort(port) & layout::crtRetraceBit) != 0) != retracing) return;
}

}  // namespace

[[gnu::hot]] void writeText(const std::string& text, int row, int column, int attribute) {
    if (text.empty()) return;
    pc::Machine& m = pc::machine();
    uint16_t segment = videoSegment(m);
    uint16_t statusPort = static_cast<uint16_t>(
        m.peekWord(layout::biosDataSegment, layout::crtBasePortWord) + layout::crtStatusPortOffset);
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
