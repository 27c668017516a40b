#include "dos/launch.h"

#include "dos/data_segment.h"
#include "dos/dos_registers.h"
#include "pc/pc.h"

namespace dos {

namespace {

// 0000:04F2, in the inter-application area.
constexpr uint16_t savedPspOffset = pc::layout::interAppArea + 2;
constexpr uint32_t memoryLimit = 0x2000;    // paragraphs: 128 KiB from the PSP on
constexpr size_t longestCommandTail = 128;  // count byte, 126 characters, CR
constexpr uint8_t loadAndExecute = 0x00;    // AL of 4Bh

// The launch texts sit at fixed places; each place ends where the next begins.
struct LaunchText {
    uint16_t place;
    size_t room;
};
constexpr LaunchText programPathPlace{place::programPath, place::commandTail - place::programPath};
constexpr LaunchText commandTailPlace{place::commandTail, longestCommandTail};
constexpr LaunchText firstFcbPlace{place::firstFcb, place::secondFcb - place::firstFcb};
constexpr LaunchText secondFcbPlace{place::secondFcb, place::messageText - place::secondFcb};

bool fits(const std::string& text, LaunchText at) {
    return text.size() <= at.room;
}

// The text, with the rest of its place cleared, so DOS never reads what an
// earlier launch left there.
void store(const std::string& text, LaunchText at) {
    putBytes(at.place, text + std::string(at.room - text.size(), '\0'));
}

// A far pointer (offset, then segment) in the data segment to a place of it.
void storeFarPointer(uint16_t at, uint16_t target) {
    pc::machine().pokeWord(dataSegment(), at, target);
    pc::machine().pokeWord(dataSegment(), static_cast<uint16_t>(at + 2), dataSegment());
}

// The DOS functions this layer raises itself (09h, 4Ah, 4B00h): no requests
// of the register set, so no message; the caller looks at carry.
pc::CpuRegisters raiseDos(uint8_t function, pc::CpuRegisters r) {
    r.setAh(function);
    r.ds = dataSegment();
    r.carry = false;
    pc::machine().interrupt(interruptVector::dos, r);
    return r;
}

}  // namespace

uint16_t savedPspSegment() {
    return pc::machine().peekWord(0, savedPspOffset);
}

void checkMemoryAtStart() {
    auto& machine = pc::machine();
    const uint16_t psp = pc::layout::pspSegment;
    machine.pokeWord(0, savedPspOffset, psp);

    const uint32_t limit = psp + memoryLimit;
    if (machine.peekWord(psp, pc::psp::memoryTopWord) >= limit) {
        machine.pokeWord(psp, pc::psp::memoryTopWord, static_cast<uint16_t>(limit));
        return;
    }
    putBytes(place::messageText, "Unable to process - Not enouph memory \x07\x0A\x0D$");
    pc::CpuRegisters r;
    r.dx = place::messageText;
    raiseDos(dosFunction::writeString, r);
}

void runProgram(std::string& programPath, std::string& commandTail, std::string& firstFcb,
                std::string& secondFcb, int16_t& status) {
    // The program's own registers and stack are those of this function's
    // caller, which the launched program cannot reach; only the memory block
    // and the parameter block are DOS's to see.
    const uint16_t psp = savedPspSegment();
    const uint16_t size =
        static_cast<uint16_t>(pc::machine().peekWord(psp, pc::psp::memoryTopWord) - psp);

    pc::CpuRegisters resize;
    resize.es = psp;
    resize.bx = size;
    resize = raiseDos(dosFunction::resizeMemory, resize);
    if (resize.carry) {
        status = DosStatus::resizeFailed(static_cast<DosError>(resize.al()));
        return;
    }

    // A text too long for its place would run into the next one, or be cut
    // short into another command: nothing is launched.
    if (!fits(programPath, programPathPlace) || !fits(commandTail, commandTailPlace) ||
        !fits(firstFcb, firstFcbPlace) || !fits(secondFcb, secondFcbPlace)) {
        status = DosStatus::executeFailed(DosError::invalidFormat);
        return;
    }
    store(programPath, programPathPlace);
    store(commandTail, commandTailPlace);
    store(firstFcb, firstFcbPlace);
    store(secondFcb, secondFcbPlace);

    const uint16_t ds = dataSegment();
    pc::machine().pokeWord(ds, place::execBlock, 0);  // the child gets a copy of our environment
    storeFarPointer(place::execBlock + 2, place::commandTail);
    storeFarPointer(place::execBlock + 6, place::firstFcb);
    storeFarPointer(place::execBlock + 10, place::secondFcb);

    pc::CpuRegisters exec;
    exec.setAl(loadAndExecute);
    exec.dx = place::programPath;
    exec.es = ds;
    exec.bx = place::execBlock;
    exec = raiseDos(dosFunction::execute, exec);
    status = exec.carry ? DosStatus::executeFailed(static_cast<DosError>(exec.al()))
                        : DosStatus::programRan();
}

}  // namespace dos
