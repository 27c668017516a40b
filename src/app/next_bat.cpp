#include "app/next_bat.h"

#include "dos/fatal.h"
#include "dos/files.h"

namespace app {

namespace {

const std::string batchName = "NEXT.BAT";
const std::string scratchName = "NEXT.$$$";

// After a failure: the scratch file goes, whatever else fails now.
void dropScratch(dos::ProgramFile& file) {
    try {
        dos::closeFile(file);
    } catch (const dos::FatalError&) {
    }
    try {
        dos::removeFile(scratchName);
    } catch (const dos::FatalError&) {
    }
}

}  // namespace

std::string nextBatText(const config::MenuFunction& function) {
    std::string text;
    for (int line = 1; line <= 7; ++line) {
        if (function.commands[line].empty()) continue;
        text += function.commands[line];
        text += "\r\n";
    }
    text += '\x1a';
    return text;
}

void writeNextBat(const config::MenuFunction& function) {
    dos::removeFile(batchName);
    dos::ProgramFile file = dos::createFile(scratchName);
    try {
        dos::writeTo(file, nextBatText(function));
        dos::closeFile(file);
        dos::replaceFile(scratchName, batchName);
    } catch (const dos::FatalError&) {
        dropScratch(file);
        throw;
    }
}

}  // namespace app
