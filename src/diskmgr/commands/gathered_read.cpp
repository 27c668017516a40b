#include "diskmgr/commands/gathered_read.h"

#include <algorithm>
#include <utility>

#include "pc/machine/utf8.h"

namespace diskmgr::commands {

namespace {

// Counts the whole characters that follow `whole`; an invalid byte ends the counting.
void countCharacters(GatheredRead& read) {
    const std::string& text = read.text;
    while (read.utf8 && read.whole < text.size()) {
        // A run of ASCII at once: the common case.
        auto ascii = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(read.whole),
                                  text.end(), [](char c) { return (c & 0x80) != 0; });
        const auto run = static_cast<size_t>(ascii - text.begin()) - read.whole;
        read.whole += run;
        read.characters += run;
        if (read.whole == text.size()) return;
        const pc::Utf8Step step = pc::decodeUtf8(std::string_view(text).substr(read.whole));
        if (step.kind == pc::Utf8Step::Kind::incomplete) return;
        if (step.kind == pc::Utf8Step::Kind::invalid) {
            read.utf8 = false;
            return;
        }
        read.whole += step.length;
        ++read.characters;
        read.multiByte = true;
    }
}

bool unfinishedCharacter(const GatheredRead& read) {
    return read.whole < read.text.size();
}

// Over 255 bytes of DOS text: the bytes past the 255th go back, and the
// read ends with the 255 it keeps, which are then looked at on their own.
std::string bytesPastTheEnd(GatheredRead& read) {
    if (read.utf8 || read.text.size() <= maxReadCharacters) return "";
    std::string rest = read.text.substr(maxReadCharacters);
    read.text.resize(maxReadCharacters);
    read = GatheredRead{.text = std::move(read.text), .cutBack = true};
    countCharacters(read);
    return rest;
}

}  // namespace

std::string addToRead(GatheredRead& read, std::string_view bytes) {
    read.text.append(bytes);
    countCharacters(read);
    return bytesPastTheEnd(read);
}

size_t roomInRead(const GatheredRead& read) {
    if (!read.utf8) return maxReadCharacters - read.text.size();
    // Every byte added may be a character of its own, but never more: the
    // bytes that finish a started character make one character together.
    return maxReadCharacters - read.characters;
}

bool readIsFull(const GatheredRead& read) {
    if (read.cutBack) return true;
    if (!read.utf8) return read.text.size() == maxReadCharacters;
    return read.characters == maxReadCharacters && !unfinishedCharacter(read);
}

std::string endRead(GatheredRead& read) {
    if (read.cutBack) return "";
    if (read.utf8 && unfinishedCharacter(read)) read.utf8 = false;
    return bytesPastTheEnd(read);
}

bool readIsUtf8(const GatheredRead& read) {
    return read.utf8 && read.multiByte && !unfinishedCharacter(read);
}

}  // namespace diskmgr::commands
