#pragma once
// The emulated PC: one megabyte of real-mode memory, the few I/O ports the
// program reads, and the interrupt vector table with C++ handlers.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "pc/machine/host.h"
#include "pc/machine/registers.h"

namespace pc {

using InterruptHandler = std::function<void(CpuRegisters&)>;

// Fixed places of the memory map that more than one part of the PC uses.
namespace layout {
constexpr uint16_t biosDataSegment = 0x0040;
constexpr uint16_t equipmentWord = 0x0010;  // 0040:0010
// Its bits 4-5, the video mode at start: 80 x 25 monochrome or colour.
constexpr uint16_t equipmentVideoBits = 0x0030;
constexpr uint16_t equipmentMonochrome = 0x0030;
constexpr uint16_t equipmentColor = 0x0020;
constexpr uint16_t videoModeByte = 0x0049;       // 0040:0049
constexpr uint16_t videoColumnsWord = 0x004A;    // 0040:004A
constexpr uint16_t cursorPositionWord = 0x0050;  // 0040:0050, column low byte, row high (0-based)
constexpr uint16_t cursorShapeWord = 0x0060;     // 0040:0060, end line low byte, start line high
constexpr uint16_t crtBasePortWord = 0x0063;     // 0040:0063
// The CRT controller's ports: its base, and the status port beside it
// whose bit 0 tells a retrace.
constexpr uint16_t monoCrtBasePort = 0x3B4;
constexpr uint16_t colorCrtBasePort = 0x3D4;
constexpr uint16_t crtStatusPortOffset = 6;
constexpr uint8_t crtRetraceBit = 0x01;
constexpr uint16_t interAppArea = 0x04F0;  // 0000:04F0 .. 0000:04FF
constexpr uint16_t monoVideoSegment = 0xB000;
constexpr uint16_t colorVideoSegment = 0xB800;
constexpr uint16_t videoBytes = 4000;          // 80 x 25 cells of character + attribute
constexpr uint16_t pspSegment = 0x0800;        // the program's segment prefix
constexpr uint16_t dataSegment = 0x1000;       // the program's data segment (DS)
constexpr uint16_t memoryTopSegment = 0xA000;  // end of 640 KiB conventional memory
}  // namespace layout

class Machine {
  public:
    explicit Machine(Host& host, bool monochrome);
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    static uint32_t linear(uint16_t segment, uint16_t offset) {
        return (static_cast<uint32_t>(segment) << 4) + offset;
    }

    uint8_t peekByte(uint16_t segment, uint16_t offset) const {
        return *byteAt(linear(segment, offset));
    }
    void pokeByte(uint16_t segment, uint16_t offset, uint8_t value);
    uint16_t peekWord(uint16_t segment, uint16_t offset) const {
        return static_cast<uint16_t>(peekByte(segment, offset) |
                                     (peekByte(segment, static_cast<uint16_t>(offset + 1)) << 8));
    }
    void pokeWord(uint16_t segment, uint16_t offset, uint16_t value);

    // Byte strings in memory: `count` bytes, and a NUL-terminated text of at most `limit`.
    std::string readBytes(uint16_t segment, uint16_t offset, size_t count) const;
    std::string readText(uint16_t segment, uint16_t offset, size_t limit = 256) const;
    void writeBytes(uint16_t segment, uint16_t offset, const std::string& bytes);

    // I/O ports. Only the CRT status ports answer: bit 0 (retrace) toggles on each read.
    uint8_t inPort(uint16_t port);
    void outPort(uint16_t port, uint8_t value);

    // Interrupt vectors hold C++ handlers; a program may save one, install
    // its own and put the saved one back.
    InterruptHandler vector(uint8_t number);
    void setVector(uint8_t number, InterruptHandler handler);
    // A service of the PC's own (the BIOS's, DOS's): a plain function of the
    // machine, called straight from its vector, since an idle program raises
    // a few on every wake. It is the vector's handler as a program sees it.
    using Service = void (*)(Machine&, CpuRegisters&);
    void setService(uint8_t number, Service service);
    // Raise a software interrupt. A vector with no handler returns at once.
    void interrupt(uint8_t number, CpuRegisters& registers);

    // Idle detection: anything that counts as work (a change to video
    // memory, a DOS service other than date and time, file I/O, a launch)
    // calls noteWork; the keyboard test takes the flag.
    void noteWork() {
        workDone_ = true;
        ++workCount_;
    }
    // Counts every noteWork: a host's reading of its clock serves until the
    // program works (clock_reading.h).
    uint64_t workCount() const { return workCount_; }
    bool takeWork() {
        bool worked = workDone_;
        workDone_ = false;
        return worked;
    }
    // The program read the date or the time (it shows a clock); the
    // keyboard test takes this flag too.
    void noteClockRead() { clockRead_ = true; }
    bool takeClockRead() {
        bool read = clockRead_;
        clockRead_ = false;
        return read;
    }

    bool monochrome() const { return monochrome_; }
    uint16_t videoSegment() const {
        return monochrome_ ? layout::monoVideoSegment : layout::colorVideoSegment;
    }
    // The 4000 bytes of the active screen.
    const uint8_t* videoMemory() const { return byteAt(linear(videoSegment(), 0)); }
    // Counts every change of a video byte; the presenter skips work when it is unchanged.
    uint64_t videoGeneration() const { return videoGeneration_; }
    // The bytes of the active screen changed since the last call: from
    // `first` to before `end` (offsets into the 4000 bytes); none when
    // `first` is not below `end`. The presenter compares only those.
    struct VideoChange {
        uint16_t first = 0, end = 0;
        bool none() const { return first >= end; }
    };
    VideoChange takeVideoChange() {
        VideoChange change = videoChange_;
        videoChange_ = {};
        return change;
    }

    Host& host() { return host_; }

    uint8_t* raw(uint32_t address) { return memory_.get() + (address & 0xFFFFF); }

  private:
    bool isVideo(uint32_t address) const;
    // Bytes from `from` to before `to` (linear addresses, some of them on
    // the screen) changed: counted as work and kept for the presenter.
    void noteVideoChange(uint32_t from, uint32_t to);
    static bool inOnePiece(uint16_t segment, uint16_t offset, size_t count);
    const uint8_t* byteAt(uint32_t address) const { return memory_.get() + (address & 0xFFFFF); }

    struct FreeMemory {
        void operator()(uint8_t* bytes) const;
    };

    Host& host_;
    bool monochrome_;
    // Fresh pages from the system, zeroed: a page costs memory only once the
    // program writes to it, also when a machine was booted before.
    std::unique_ptr<uint8_t[], FreeMemory> memory_;
    // Shared, so that a handler that replaces its own vector while it runs
    // stays alive until it returns, without copying it on every interrupt.
    std::array<std::shared_ptr<const InterruptHandler>, 256> vectors_;
    // The services set, few, and for each vector the place of its service
    // among them (1-based; 0: none, the handler in vectors_ applies).
    std::array<Service, 8> services_{};
    std::array<uint8_t, 256> serviceOf_{};
    Service serviceOf(uint8_t number) const {
        return serviceOf_[number] ? services_[serviceOf_[number] - 1] : nullptr;
    }
    bool workDone_ = false;
    uint64_t workCount_ = 0;
    bool clockRead_ = false;
    bool retraceBit_ = false;
    uint64_t videoGeneration_ = 0;
    VideoChange videoChange_;
};

}  // namespace pc
