#include "diskmgr/commands/text_file.h"

#include <algorithm>
#include <utility>

#include "diskmgr/commands/gathered_read.h"
#include "dos/file_results.h"

namespace diskmgr::commands {

namespace {

constexpr size_t blockSize = 64 * 1024;
constexpr int nul = 0;
constexpr int lineFeed = 10;
constexpr int carriageReturn = 13;
constexpr int ctrlZ = 26;
constexpr int noByte = -1;

// Reads the next block; false when the text has ended (end of file or a failed read).
bool fillBlock() {
    textFile.block.clear();
    textFile.next = 0;
    if (textFile.textEnded) return false;
    if (int error = dos::tryReadFrom(textFile.file, textFile.block, blockSize)) {
        textFile.failure = error;
        textFile.block.clear();
    }
    if (textFile.block.empty()) {
        textFile.textEnded = true;
        return false;
    }
    return true;
}

// The next byte of the text that is not a NUL, or noByte at its end; not taken.
int peekByte() {
    for (;;) {
        if (textFile.next >= textFile.block.size() && !fillBlock()) return noByte;
        const std::string& block = textFile.block;
        auto first = std::find_if(block.begin() + static_cast<std::ptrdiff_t>(textFile.next),
                                  block.end(), [](char c) { return c != nul; });
        textFile.next = static_cast<size_t>(first - block.begin());
        if (first == block.end()) continue;
        const int c = static_cast<unsigned char>(*first);
        if (c != ctrlZ) return c;
        // What follows a Ctrl-Z is never read.
        textFile.block.clear();
        textFile.next = 0;
        textFile.textEnded = true;
        return noByte;
    }
}

void takeByte() {
    ++textFile.next;
}

// Bytes taken for a read that belong to the next one: they are read again
// first. They are never more than a few hundred, and mostly fit in the
// place of the taken bytes in front of `next`.
void giveBack(const std::string& bytes) {
    if (bytes.empty()) return;
    if (textFile.next >= bytes.size()) {
        textFile.next -= bytes.size();
        textFile.block.replace(textFile.next, bytes.size(), bytes);
    } else {
        textFile.block.replace(0, textFile.next, bytes);
        textFile.next = 0;
    }
}

bool endsLine(int c) {
    return c == carriageReturn || c == lineFeed;
}

// The CR or LF `c` that ends a line, and the other of the two right after it.
void takeLineEnd(int c) {
    takeByte();
    const int other = c == carriageReturn ? lineFeed : carriageReturn;
    if (peekByte() == other) takeByte();
}

// The bytes the reading rules look at: all others belong to the line as they are.
bool special(char c) {
    return c == nul || c == lineFeed || c == carriageReturn || c == ctrlZ;
}

}  // namespace

int openTextFile(const std::string& name) {
    closeTextFile();
    resetTextFile();
    return dos::tryOpenForReading(name, textFile.file);
}

bool textAtEnd() {
    return peekByte() == noByte;
}

TextRead readTextLine() {
    GatheredRead read;
    for (;;) {
        if (readIsFull(read)) {
            // The line end of a line of exactly that length ends it here,
            // rather than giving an empty read of its own.
            const int c = peekByte();
            if (endsLine(c)) takeLineEnd(c);
            break;
        }
        if (textFile.next >= textFile.block.size() && !fillBlock()) {
            giveBack(endRead(read));
            break;
        }
        // A run of ordinary bytes is taken at once.
        const std::string& block = textFile.block;
        const size_t room = roomInRead(read);
        size_t end = textFile.next;
        while (end < block.size() && end - textFile.next < room && !special(block[end])) ++end;
        if (end > textFile.next) {
            const size_t from = textFile.next;
            textFile.next = end;
            giveBack(addToRead(read, std::string_view(block).substr(from, end - from)));
            continue;
        }
        const int c = peekByte();
        if (c == noByte || endsLine(c)) {
            // A read cut back to 255 bytes leaves the line end to a later read.
            std::string rest = endRead(read);
            if (rest.empty() && c != noByte) takeLineEnd(c);
            giveBack(rest);
            break;
        }
    }
    const bool utf8 = readIsUtf8(read);
    return TextRead{std::move(read.text), utf8};
}

void closeTextFile() {
    dos::tryCloseFile(textFile.file);
}

void resetTextFile() {
    textFile = TextFile{};
}

}  // namespace diskmgr::commands
