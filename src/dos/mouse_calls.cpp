/*
 * Asks the mouse driver through its interrupt and turns the register answers into plain values,
 * positions as cells. The calls go through callMouse, which starts from a fresh register set.
 */
#include "dos/mouse_calls.h"

#include <cstdint>

#include "pc/machine/interrupts.h"
#include "pc/machine/mouse_codes.h"
#include "pc/pc.h"

namespace dos {

namespace {

pc::CpuRegisters callMouse(uint16_t function, uint16_t bx = 0) {
    pc::CpuRegisters r;
    r.ax = function;
    r.bx = bx;
    pc::machine().interrupt(pc::interruptVector::mouse, r);
    return r;
}

// The division drops the position inside a cell; + 1 makes units 0 cell 1.
int cellOf(uint16_t units) {
    return units / pc::mouse::unitsPerCell + 1;
}

}  // namespace

bool resetMouseDriver() {
    // Without a driver the vector returns at once and AX stays 0.
    return callMouse(pc::mouseFunction::reset).ax == pc::mouse::installed;
}

[[gnu::hot]] MousePresses leftButtonPresses() {
    pc::CpuRegisters r = callMouse(pc::mouseFunction::pressData, pc::mouse::leftButton);
    // DX is the vertical position and CX the horizontal, hence row before column.
    return {r.bx, cellOf(r.dx), cellOf(r.cx)};
}

[[gnu::hot]] MousePresses leftButtonReleases() {
    pc::CpuRegisters r = callMouse(pc::mouseFunction::releaseData, pc::mouse::leftButton);
    return {r.bx, cellOf(r.dx), cellOf(r.cx)};
}

[[gnu::hot]] int wheelSteps() {
    // BH is a signed byte: FFh is -1, one step up.
    return static_cast<int8_t>(callMouse(pc::mouseFunction::position).bh());
}

}  // namespace dos
