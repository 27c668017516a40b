/*
 * Cuts each expanded read into pieces, one a call. The file is asked for more only when
 * carryLength says the last read is used up, and openTextLines clears that count first.
 */
#include "diskmgr/commands/text_lines.h"

#include "diskmgr/commands/line_expansion.h"
#include "diskmgr/commands/text_file.h"

namespace diskmgr::commands {

int openTextLines(const std::string& name) {
    textLines.carryLength = 0;
    return openTextFile(name);
}

bool nextTextLine(int width, std::string& line) {
    if (textLines.carryLength <= 0) {
        if (textAtEnd()) return false;
        textLines.expandedLine = expandLine(readTextLine());
    }
    const auto cut = static_cast<size_t>(width);
    std::string& expanded = textLines.expandedLine;
    line = expanded.substr(0, cut);
    // 200 ASCII characters at width 80 leave 120, 40, then -40. An empty line still gives one
    // empty piece.
    textLines.carryLength = static_cast<int>(expanded.size()) - width;
    if (textLines.carryLength >= 1) expanded.erase(0, cut);
    return true;
}

void resetTextLines() {
    textLines = TextLines{};
}

}  // namespace diskmgr::commands
