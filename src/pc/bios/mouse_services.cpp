/*
 * Keeps the state of a mouse driver between two sides: host reports change it, and the program's
 * interrupt calls read it. Presses, releases and wheel steps add up until a call fetches and
 * clears them, so clicks between two calls are not lost. All of it lives in one `driver` object,
 * which a reset replaces whole.
 */
#include "pc/bios/mouse_services.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "pc/machine/mouse_codes.h"

namespace pc::bios {

namespace {

constexpr int screenColumns = 80, screenRows = 25;
constexpr int wheelLimit = 127;  // BH holds a signed byte

// Presses or releases of one button since the program last asked, and
// where the last of them was.
struct ButtonCount {
    uint16_t count = 0;
    uint16_t x = 0, y = 0;
};

struct MouseDriver {
    // The middle cell: column 40 gives x 320, and row 12 (25 / 2 rounded down) gives y 96.
    uint16_t x = screenColumns / 2 * mouse::unitsPerCell;
    uint16_t y = screenRows / 2 * mouse::unitsPerCell;
    uint16_t buttons = 0;  // bit 0 left, bit 1 right
    std::array<ButtonCount, mouse::buttonCount> presses{}, releases{};
    int wheel = 0;
};
MouseDriver driver;

uint16_t unitsOf(int cell) {
    // Negative cells become 0 before the cast, which would otherwise wrap them to large positions.
    return static_cast<uint16_t>(std::max(cell, 0) * mouse::unitsPerCell);
}

void count(ButtonCount& c, const MouseDriver& d) {
    // Stops at 65535 rather than wrapping to 0, which would read as no click; the position is
    // still updated.
    if (c.count < UINT16_MAX) ++c.count;
    c.x = d.x;
    c.y = d.y;
}

void release(int button) {
    auto bit = static_cast<uint16_t>(1u << button);
    // A button that is not held has no release to count. This also lets a release of any button be
    // tried on each in turn.
    if (!(driver.buttons & bit)) return;
    driver.buttons = static_cast<uint16_t>(driver.buttons & ~bit);
    count(driver.releases[static_cast<size_t>(button)], driver);
}

}  // namespace

// The middle button is none of a two-button mouse's.
void takeMouseReport(const MouseEvent& e) {
    // The position is taken for every kind of report and before the switch, because count() copies
    // it as the place of the press or release.
    driver.x = unitsOf(std::min(e.column, screenColumns - 1));
    driver.y = unitsOf(std::min(e.row, screenRows - 1));
    bool known = e.button == MouseEvent::leftButton || e.button == MouseEvent::rightButton;
    switch (e.kind) {
        case MouseEvent::Kind::press:
            // Other button numbers must not reach the shift and the array index below.
            if (!known) break;
            driver.buttons = static_cast<uint16_t>(driver.buttons | (1u << e.button));
            count(driver.presses[static_cast<size_t>(e.button)], driver);
            break;
        case MouseEvent::Kind::release:
            if (known) release(e.button);
            if (e.button == MouseEvent::anyButton)
                for (int b = 0; b < mouse::buttonCount; ++b) release(b);
            break;
        case MouseEvent::Kind::wheelUp:
            // Steps up count negative, and opposite steps cancel out: 3 down and then 1 up leave
            // 2. Negative step counts are taken as 0.
            driver.wheel = std::max(driver.wheel - std::max(e.steps, 0), -wheelLimit);
            break;
        case MouseEvent::Kind::wheelDown:
            driver.wheel = std::min(driver.wheel + std::max(e.steps, 0), wheelLimit);
            break;
    }
}

namespace {

// 05h and 06h: the count of button BX, handed over and cleared.
void buttonData(Machine& machine, CpuRegisters& r,
                std::array<ButtonCount, mouse::buttonCount>& counts) {
    // Read before BX is overwritten with the result.
    uint16_t button = r.bx;
    r.ax = driver.buttons;
    // An unknown button gets zeros, though AX still tells which buttons are held.
    if (button >= mouse::buttonCount) {
        r.bx = r.cx = r.dx = 0;
        return;
    }
    ButtonCount& c = counts[button];
    r.bx = c.count;
    r.cx = c.x;
    r.dx = c.y;
    // Only a count handed over is work; an empty answer leaves a polling program free to sleep at
    // its next key test.
    if (c.count > 0) machine.noteWork();
    // Only the count is cleared; the last position stays and is given again with a count of 0.
    c.count = 0;
}

}  // namespace

void initMouseDriver() {
    driver = MouseDriver{};
}

[[gnu::hot]] void mouseService(Machine& machine, CpuRegisters& r) {
    switch (r.ax) {
        case mouseFunction::reset:
            initMouseDriver();
            r.ax = mouse::installed;
            r.bx = mouse::buttonCount;
            break;
        case mouseFunction::showCursor:
        case mouseFunction::hideCursor:
            break;
        case mouseFunction::position:
            // One step up with the left button held gives BX = FF01h.
            r.bx =
                static_cast<uint16_t>((static_cast<uint8_t>(driver.wheel) << 8) | driver.buttons);
            r.cx = driver.x;
            r.dx = driver.y;
            if (driver.wheel != 0) machine.noteWork();
            // The steps are handed over once, so the next call reports only newer ones.
            driver.wheel = 0;
            break;
        case mouseFunction::pressData:
            buttonData(machine, r, driver.presses);
            break;
        case mouseFunction::releaseData:
            buttonData(machine, r, driver.releases);
            break;
        case mouseFunction::wheelSupport:
            r.ax = mouse::wheelApi;
            r.cx = 1;
            break;
        default:
            break;
    }
}

}  // namespace pc::bios
