#include "diskmgr/found_entry.h"

#include "dos/data_segment.h"

namespace diskmgr {

namespace {

constexpr uint16_t attributeOffset = 21;
constexpr uint16_t dateOffset = 24;
constexpr uint16_t sizeOffset = 26;
constexpr uint16_t nameOffset = 30;
constexpr size_t nameFieldBytes = 13;

// Bytes of the transfer area from `offset` on.
std::string found(uint16_t offset, size_t count) {
    return dos::getBytes(static_cast<uint16_t>(dos::place::transferArea + offset), count);
}

unsigned byteOf(const std::string& bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

}  // namespace

int foundAttributes() {
    return static_cast<int>(byteOf(found(attributeOffset, 1), 0));
}

int foundDate() {
    const std::string date = found(dateOffset, 2);
    return static_cast<int>(byteOf(date, 0) | byteOf(date, 1) << 8);
}

double foundFileSize() {
    const std::string size = found(sizeOffset, 4);
    return static_cast<double>(byteOf(size, 0)) + 256.0 * byteOf(size, 1) +
           65536.0 * (byteOf(size, 2) + 256.0 * byteOf(size, 3));
}

std::string foundNameField() {
    return found(nameOffset, nameFieldBytes);
}

}  // namespace diskmgr
