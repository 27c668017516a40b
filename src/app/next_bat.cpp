#include "app/next_bat.h"

#include "dos/program_file_save.h"
#include "dos/program_files.h"

namespace app {

namespace {

const std::string batchName = "NEXT.BAT";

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
    try {
        dos::saveFile(batchName, nextBatText(function));
    } catch (const dos::SaveFailed&) {
        // The batch that called the menu runs NEXT.BAT next: an old one must
        // not run in place of the one that could not be written.
        try {
            dos::removeFile(batchName);
        } catch (const dos::FatalError&) {
        }
        throw;
    }
}

}  // namespace app
