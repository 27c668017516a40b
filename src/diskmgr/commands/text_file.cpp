#include "diskmgr/commands/text_file.h"

#include <algorithm>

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

// The CR that ends a line, and the LF right after it.
void takeLineEnd() {
    takeByte();
    if (peekByte() == lineFeed) takeByte();
    textFile.afterLoneLF = false;
}

// The bytes the reading rules look at: all others belong to the line as they are.
bool special(char c) {
    return c == nul || c == lineFeed || c == carriageReturn || c == ctrlZ;
}

bool endsLine(int c) {
    return c == carriageReturn && !textFile.afterLoneLF;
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

std::string readTextLine() {
    std::string line;
    while (line.size() < maxLineRead) {
        if (textFile.next >= textFile.block.size() && !fillBlock()) return line;
        // A run of ordinary characters is taken at once.
        const std::string& block = textFile.block;
        const size_t room = maxLineRead - line.size();
        size_t end = textFile.next;
        while (end < block.size() && end - textFile.next < room && !special(block[end])) ++end;
        if (end > textFile.next) {
            line.append(block, textFile.next, end - textFile.next);
            textFile.next = end;
            textFile.afterLoneLF = false;
            continue;
        }
        const int c = peekByte();
        if (c == noByte) return line;
        if (endsLine(c)) {
            takeLineEnd();
            return line;
        }
        takeByte();
        textFile.afterLoneLF = c == lineFeed;
        line.push_back(static_cast<char>(c));
    }
    // A read that is full: the CR of a line of exactly that length ends it
    // here, rather than giving an empty read of its own.
    if (endsLine(peekByte())) takeLineEnd();
    return line;
}

void closeTextFile() {
    dos::tryCloseFile(textFile.file);
}

void resetTextFile() {
    textFile = TextFile{};
}

}  // namespace diskmgr::commands
