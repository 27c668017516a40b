#pragma once
// The CPU registers an interrupt handler sees: the general registers with
// their byte halves, the segment registers the services use, and carry.

#include <cstdint>

namespace pc {

struct CpuRegisters {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
    uint16_t si = 0, di = 0, bp = 0;
    uint16_t ds = 0, es = 0;
    bool carry = false;
    bool zero = false;  // INT 16h 01h: set when no key is waiting

    static uint8_t high(uint16_t r) { return static_cast<uint8_t>(r >> 8); }
    static uint8_t low(uint16_t r) { return static_cast<uint8_t>(r & 0xFF); }
    static void setHigh(uint16_t& r, uint8_t v) { r = static_cast<uint16_t>((r & 0x00FF) | (v << 8)); }
    static void setLow(uint16_t& r, uint8_t v) { r = static_cast<uint16_t>((r & 0xFF00) | v); }

    uint8_t ah() const { return high(ax); }
    uint8_t al() const { return low(ax); }
    uint8_t bh() const { return high(bx); }
    uint8_t bl() const { return low(bx); }
    uint8_t ch() const { return high(cx); }
    uint8_t cl() const { return low(cx); }
    uint8_t dh() const { return high(dx); }
    uint8_t dl() const { return low(dx); }
    void setAh(uint8_t v) { setHigh(ax, v); }
    void setAl(uint8_t v) { setLow(ax, v); }
    void setBh(uint8_t v) { setHigh(bx, v); }
    void setBl(uint8_t v) { setLow(bx, v); }
    void setCh(uint8_t v) { setHigh(cx, v); }
    void setCl(uint8_t v) { setLow(cx, v); }
    void setDh(uint8_t v) { setHigh(dx, v); }
    void setDl(uint8_t v) { setLow(dx, v); }

    // DOS's way of failing a call: carry set, error code in AX.
    void fail(uint16_t code) {
        carry = true;
        ax = code;
    }
};

}  // namespace pc
