#include "dos/data_segment.h"

#include "dos/dos_registers.h"
#include "pc/pc.h"

namespace dos {

namespace {

constexpr size_t transferAreaBytes = findArea::length;
// The extended transfer area fits the place before the pattern, and the
// place of the long path's answer is free for all of it.
static_assert(place::searchSpec - place::transferArea >= findArea::extendedLength);
static_assert(place::longPath >= place::messageText + 0x100 &&
              place::longPath + longPathArea::extendedLength <= 0x10000);
// And the long-name search's record, after the long path.
static_assert(place::longFindRecord >= place::longPath + longPathArea::extendedLength &&
              place::longFindRecord + longFindRecord::length <= 0x10000);
// The pattern's place ends where the path text begins; each path text
// place ends where the next one begins.
constexpr size_t searchSpecBytes = place::pathText - place::searchSpec;
constexpr size_t pathTextBytes = place::secondPathText - place::pathText;
static_assert(place::directoryBuffer - place::secondPathText == pathTextBytes);

// A text that ends in its NUL, or the NUL alone when the text would not
// fit or has no NUL at its end.
bool putTerminated(uint16_t offset, const std::string& text, size_t room) {
    const bool fits = !text.empty() && text.back() == '\0' && text.size() <= room;
    putBytes(offset, fits ? text : std::string(1, '\0'));
    return fits;
}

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
    putTerminated(place::searchSpec, pattern + '\0', searchSpecBytes);
}

bool setPathText(uint16_t offset, const std::string& path) {
    return putTerminated(offset, path + '\0', pathTextBytes);
}

bool setTerminatedPathText(uint16_t offset, const std::string& path) {
    return putTerminated(offset, path, pathTextBytes);
}

}  // namespace dos
