/*
 * Holds the machine's megabyte of memory and routes byte access, port reads and interrupts through
 * it. The poke and write functions store only bytes that differ. A change among the 4000 screen
 * bytes also widens one pending range, raises the video generation and marks work, which the
 * presenter and the idle test pick up later. Writes made through raw() skip that record. An
 * interrupt looks for a plain service first and for a stored handler second, so the setters clear
 * the side they do not use.
 */
#include "pc/machine/machine.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "pc/machine/interrupts.h"

namespace pc {

namespace {

constexpr size_t memoryBytes = size_t{1} << 20;

// Fresh zeroed pages of the system's, whatever was allocated and freed
// before (an allocator may serve a block of this size from pages used
// before, which then cost memory at once).
uint8_t* freshMemory() {
    void* pages =
        ::mmap(nullptr, memoryBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure with MAP_FAILED, not null; turned into null here, it lets the
    // constructor test the pointer, and the deleter is not run for it.
    return pages == MAP_FAILED ? nullptr : static_cast<uint8_t*>(pages);
}

}  // namespace

// munmap needs the length again, so it must stay the same constant that the mapping used.
void Machine::FreeMemory::operator()(uint8_t* bytes) const {
    ::munmap(bytes, memoryBytes);
}

Machine::Machine(Host& host, bool monochrome)
    : host_(host), monochrome_(monochrome), memory_(freshMemory()) {
    // Must come before the first poke, which writes through this pointer.
    if (!memory_) throw std::bad_alloc();
    using namespace layout;
    pokeWord(biosDataSegment, equipmentWord, monochrome ? equipmentMonochrome : equipmentColor);
    pokeByte(biosDataSegment, videoModeByte,
             monochrome ? videoMode::monochromeText : videoMode::colorText);
    pokeWord(biosDataSegment, videoColumnsWord, 80);
    pokeWord(biosDataSegment, crtBasePortWord, monochrome ? monoCrtBasePort : colorCrtBasePort);
    // Cursor shape: lines 6-7 on colour adapters, 11-12 on monochrome.
    pokeWord(biosDataSegment, cursorShapeWord, monochrome ? 0x0B0C : 0x0607);
    // A blank screen in white on black.
    for (uint16_t i = 0; i < videoBytes; i += 2) {
        // Even offsets hold characters and odd ones attributes. The fresh pages are zero, so each
        // of these writes is a change and the pending range grows to 0..4000: the first
        // takeVideoChange reports the whole screen.
        pokeByte(videoSegment(), i, ' ');
        pokeByte(videoSegment(), i + 1, 0x07);
    }
    // The screen writes above marked work; clearing the flag keeps set-up from counting as the
    // program's activity. The host is attached last, when memory is already filled in.
    workDone_ = false;
    host_.attach(*this);
}

bool Machine::isVideo(uint32_t address) const {
    uint32_t base = linear(videoSegment(), 0);
    return address >= base && address < base + layout::videoBytes;
}

// The range must overlap the screen, or the subtractions would wrap. It is clipped to it: a word
// starting one byte before the screen gives first 0 and end 1.
void Machine::noteVideoChange(uint32_t from, uint32_t to) {
    const uint32_t base = linear(videoSegment(), 0);
    const auto first = static_cast<uint16_t>(std::max(from, base) - base);
    const auto end =
        static_cast<uint16_t>(std::min<uint32_t>(to, base + layout::videoBytes) - base);
    if (videoChange_.none()) {
        videoChange_ = {first, end};
    } else {
        // One range covers all pending changes, so it may take in untouched bytes: 0..2 and
        // 3998..4000 merge to 0..4000.
        videoChange_.first = std::min(videoChange_.first, first);
        videoChange_.end = std::max(videoChange_.end, end);
    }
    ++videoGeneration_;
    noteWork();
}

void Machine::pokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
    // Wraps at the megabyte before the screen test: FFFF:0010 is 100000h and becomes address 0.
    uint32_t address = linear(segment, offset) & 0xFFFFF;
    uint8_t* byte = raw(address);
    // Writing the same value again is no change, so a program that redraws an identical screen
    // does not count as working.
    if (*byte == value) return;
    *byte = value;
    if (isVideo(address)) noteVideoChange(address, address + 1);
}

[[gnu::hot]] void Machine::pokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
    const uint8_t low = static_cast<uint8_t>(value & 0xFF), high = static_cast<uint8_t>(value >> 8);
    if (!inOnePiece(segment, offset, 2)) {
        pokeByte(segment, offset, low);
        // The cast wraps the offset within the segment: a word at offset FFFFh has its high byte
        // at offset 0.
        pokeByte(segment, static_cast<uint16_t>(offset + 1), high);
        return;
    }
    // Both bytes at once, as the two stores would leave them: a character
    // cell of the screen is one word.
    const uint32_t address = linear(segment, offset);
    uint8_t* bytes = raw(address);
    if (bytes[0] == low && bytes[1] == high) return;
    bytes[0] = low;
    bytes[1] = high;
    // A word at an odd address can have just one byte on the screen, at either edge, hence both
    // tests.
    if (isVideo(address) || isVideo(address + 1)) noteVideoChange(address, address + 2);
}

// Whether `count` bytes from segment:offset lie in one piece of memory: not
// wrapping at the end of the segment or of the megabyte.
bool Machine::inOnePiece(uint16_t segment, uint16_t offset, size_t count) {
    // At offset FFFFh one byte is left, so a count of 2 fails. The first test also bounds count,
    // so the sum in the second cannot overflow.
    return count <= 0x10000u - offset && linear(segment, offset) + count <= 0x100000u;
}

std::string Machine::readBytes(uint16_t segment, uint16_t offset, size_t count) const {
    if (inOnePiece(segment, offset, count))
        return std::string(reinterpret_cast<const char*>(byteAt(linear(segment, offset))), count);
    std::string out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i)
        out.push_back(static_cast<char>(peekByte(segment, static_cast<uint16_t>(offset + i))));
    return out;
}

std::string Machine::readText(uint16_t segment, uint16_t offset, size_t limit) const {
    std::string out;
    for (size_t i = 0; i < limit; ++i) {
        // The offset wraps at the segment's end like the program's own accesses; the NUL is not
        // part of the result.
        uint8_t c = peekByte(segment, static_cast<uint16_t>(offset + i));
        if (c == 0) break;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

void Machine::writeBytes(uint16_t segment, uint16_t offset, const std::string& bytes) {
    const size_t count = bytes.size();
    if (!inOnePiece(segment, offset, count)) {
        for (size_t i = 0; i < count; ++i)
            pokeByte(segment, static_cast<uint16_t>(offset + i), static_cast<uint8_t>(bytes[i]));
        return;
    }
    // In one copy, as the bytes one by one would leave it (video changed only
    // when a byte of it did).
    const uint32_t start = linear(segment, offset);
    uint8_t* at = raw(start);
    if (count == 0 || std::memcmp(at, bytes.data(), count) == 0) return;
    const uint32_t video = linear(videoSegment(), 0);
    bool videoChanged = false;
    uint32_t from = 0, to = 0;
    if (start < video + layout::videoBytes && start + count > video) {
        from = std::max(start, video);
        to = std::min<uint32_t>(start + static_cast<uint32_t>(count), video + layout::videoBytes);
        // Compared before the copy, since afterwards nothing would differ. For 30 bytes starting
        // 10 before the screen, the last 20 are compared, from index 10 of the data. One differing
        // byte reports the whole overlap.
        videoChanged = std::memcmp(raw(from), bytes.data() + (from - start), to - from) != 0;
    }
    std::memcpy(at, bytes.data(), count);
    if (videoChanged) noteVideoChange(from, to);
}

[[gnu::hot]] uint8_t Machine::inPort(uint16_t port) {
    using namespace layout;
    // Ports 3BAh and 3DAh both answer, whichever adapter is set. Because the bit flips on each
    // read, a loop waiting for a retrace to start or to end finishes within two reads.
    if (port == monoCrtBasePort + crtStatusPortOffset ||
        port == colorCrtBasePort + crtStatusPortOffset) {
        retraceBit_ = !retraceBit_;
        return retraceBit_ ? crtRetraceBit : 0x00;
    }
    return 0xFF;
}

void Machine::outPort(uint16_t, uint8_t) {}

// A service comes back wrapped in a handler that captures this machine, so it must not be called
// after the machine is gone. An unset vector gives an empty handler, which setVector accepts back.
InterruptHandler Machine::vector(uint8_t number) {
    if (Service service = serviceOf(number))
        return [this, service](CpuRegisters& r) { service(*this, r); };
    return vectors_[number] ? *vectors_[number] : InterruptHandler{};
}

void Machine::setVector(uint8_t number, InterruptHandler handler) {
    // Without this, interrupt would find the old service and never reach the new handler.
    serviceOf_[number] = 0;
    vectors_[number] =
        handler ? std::make_shared<const InterruptHandler>(std::move(handler)) : nullptr;
}

void Machine::setService(uint8_t number, Service service) {
    serviceOf_[number] = 0;
    vectors_[number] = nullptr;
    if (!service) return;
    // Places fill from the front and are not given up, so a known service is met before the first
    // free place. Vectors with the same service share one; the stored number is the index plus 1,
    // as 0 means none.
    for (size_t i = 0; i < services_.size(); ++i) {
        if (services_[i] == nullptr) services_[i] = service;
        if (services_[i] == service) {
            serviceOf_[number] = static_cast<uint8_t>(i + 1);
            return;
        }
    }
    // More kinds of service than places: a handler like any other.
    setVector(number, [this, service](CpuRegisters& r) { service(*this, r); });
}

[[gnu::hot]] void Machine::interrupt(uint8_t number, CpuRegisters& registers) {
    if (Service service = serviceOf(number)) return service(*this, registers);
    // This local pointer keeps the handler alive if it replaces its own vector.
    std::shared_ptr<const InterruptHandler> handler = vectors_[number];
    if (handler) (*handler)(registers);
}

}  // namespace pc
