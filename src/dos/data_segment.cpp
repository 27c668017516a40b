#include "dos/data_segment.h"

#include "pc/pc.h"

namespace dos {

namespace {

constexpr size_t transferAreaBytes = 43;
// The pattern's place ends where the path text begins.
constexpr size_t searchSpecBytes = place::pathText - place::searchSpec;

}  // namespace

uint16_t dataSegment() {
    return pc::layout::dataSegment;
}

void putBytes(uint16_t offset, const std::string& bytes) {
    pc::machine().writeBytes(dataSegment(), offset, bytes);
}

std::string getBytes(uint16_t offset, size_t count) {
    return pc::machine().readBytes(dataSegment(), offset, count);
}

std::string transferArea() {
    return getBytes(place::transferArea, transferAreaBytes);
}

void blankTransferArea() {
    putBytes(place::transferArea, std::string(transferAreaBytes, ' '));
}

void setSearchSpec(const std::string& pattern) {
    // Cutting a pattern short could make it name another file; an empty
    // pattern finds nothing.
    std::string text = pattern.size() < searchSpecBytes ? pattern : std::string();
    text.push_back('\0');
    putBytes(place::searchSpec, text);
}

}  // namespace dos
