#include "diskmgr/found_entry.h"

#include <cstdint>

#include "dos/data_segment.h"
#include "dos/dos_registers.h"

namespace diskmgr {

namespace {

namespace area = dos::findArea;

constexpr double dosSizeLimit = 4294967295.0;  // FFFFFFFFh: 4 GiB and more

// Bytes of the transfer area from `offset` on.
std::string found(uint16_t offset, size_t count) {
    return dos::getBytes(static_cast<uint16_t>(dos::place::transferArea + offset), count);
}

unsigned byteOf(const std::string& bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// A count of `bytes` bytes (up to 8) at `offset`, least significant first.
double countAt(uint16_t offset, size_t bytes) {
    const std::string field = found(offset, bytes);
    uint64_t value = 0;
    for (size_t i = bytes; i-- > 0;) value = value << 8 | byteOf(field, i);
    return static_cast<double>(value);
}

}  // namespace

int foundAttributes() {
    return static_cast<int>(byteOf(found(area::attributeByte, 1), 0));
}

int foundDate() {
    const std::string date = found(area::dateWord, 2);
    return static_cast<int>(byteOf(date, 0) | byteOf(date, 1) << 8);
}

double foundFileSize() {
    // DOS's own field stops at FFFFFFFFh; the search asked the kernel for
    // the exact count beside it (startSearch).
    const double dosSize = countAt(area::sizeBytes, 4);
    return dosSize < dosSizeLimit ? dosSize : countAt(area::exactSizeBytes, 8);
}

std::string foundNameField() {
    return found(area::nameBytes, area::nameFieldLength);
}

}  // namespace diskmgr
