#include "diskmgr/commands/text_lines.h"

#include "diskmgr/commands/line_expansion.h"
#include "diskmgr/commands/text_characters.h"
#include "diskmgr/commands/text_file.h"

namespace diskmgr::commands {

int openTextLines(const std::string& name) {
    textLines.carryLength = 0;
    return openTextFile(name);
}

bool nextTextLine(int width, std::string& line) {
    if (textLines.carryLength <= 0) {
        if (textAtEnd()) return false;
        const TextRead read = readTextLine();
        textLines.expandedLine = expandLine(read);
        textLines.utf8 = read.utf8;
    }
    std::string& expanded = textLines.expandedLine;
    const auto characters = static_cast<int>(characterCount(expanded, textLines.utf8));
    const size_t cut = bytesOfCharacters(expanded, static_cast<size_t>(width), textLines.utf8);
    line = expanded.substr(0, cut);
    textLines.carryLength = characters - width;
    if (textLines.carryLength >= 1) expanded.erase(0, cut);
    return true;
}

void resetTextLines() {
    textLines = TextLines{};
}

}  // namespace diskmgr::commands
