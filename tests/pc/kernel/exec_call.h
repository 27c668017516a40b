#pragma once
// 4B00h (load and execute) for the kernel's tests: the program path, the
// command tail and the parameter block at fixed offsets of the program's
// data segment; and the 4Ah before it that makes room.

#include <cstdint>
#include <string>

#include "pc/pc.h"

namespace kerneltest {

// Starts `path` with the command tail `tail`; the registers 4B00h left.
inline pc::CpuRegisters execProgram(const std::string& path, const std::string& tail) {
    constexpr uint16_t segment = pc::layout::dataSegment;
    constexpr uint16_t programAt = 0x0320, tailAt = 0x03A0, blockAt = 0x0300;
    pc::Machine& m = pc::machine();
    m.writeBytes(segment, programAt, path + '\0');
    m.writeBytes(segment, tailAt, std::string(1, static_cast<char>(tail.size())) + tail + '\r');
    m.pokeWord(segment, blockAt, 0);
    m.pokeWord(segment, blockAt + 2, tailAt);
    m.pokeWord(segment, blockAt + 4, segment);
    pc::CpuRegisters r;
    r.ax = 0x4B00;
    r.ds = segment;
    r.dx = programAt;
    r.es = segment;
    r.bx = blockAt;
    m.interrupt(0x21, r);
    return r;
}

// 4Ah: the program's block cut to 128 KiB, as it is at the start, so that a
// child (the command processor) has room.
inline void shrinkProgramMemory() {
    pc::CpuRegisters r;
    r.ax = 0x4A00;
    r.es = pc::layout::pspSegment;
    r.bx = 0x2000;
    pc::machine().interrupt(0x21, r);
}

}  // namespace kerneltest
