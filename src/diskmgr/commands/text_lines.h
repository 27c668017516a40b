#pragma once
// The lines of the text file as the list viewer and the print command hand
// them out: each read of a line is expanded (line_expansion.h) and cut into
// pieces of the width the caller asks for, 80 characters on the screen, 79
// on paper. A piece keeps the file's bytes: the characters of a UTF-8 read
// stay UTF-8 and are never cut in two.

#include <string>

#include "state/records.h"

namespace diskmgr::commands {

struct TextLines {
    std::string expandedLine;  // the current read after expansion; the rest still to hand out
    int carryLength = 0;       // characters of expandedLine still to hand out; 0 or less: none
    bool utf8 = false;         // the current read is UTF-8 text (text_file.h)
};
void resetTextLines();
inline TextLines textLines = state::registered<TextLines>(resetTextLines);

// Opens the text file (text_file.h) and forgets any rest of a line; 0 or the DOS error code.
int openTextLines(const std::string& name);
// The next piece of at most `width` characters; false when the text had none left.
// textLines.utf8 tells how the piece's bytes are to be read.
bool nextTextLine(int width, std::string& line);

}  // namespace diskmgr::commands
