#pragma once
// The text file the list viewer shows or the print command prints, read
// line by line as the program has always read text:
// - the text ends at the file's last byte or at its first Ctrl-Z (26);
//   nothing after a Ctrl-Z is read;
// - a CR (13) ends a line and is not part of it; an LF (10) right after it
//   is skipped; any other LF belongs to the line, and so does a CR right
//   after such an LF;
// - NULs are skipped, as if they were not there;
// - one read gives at most 255 characters; the rest of a longer line comes
//   with the following reads, and its CR ends the last of them;
// - the last line needs no CR.
// The file is read in blocks as it goes: neither the file nor a whole line
// is ever held in memory. One text file is open at a time.

#include <string>

#include "dos/program_files.h"
#include "state/records.h"

namespace diskmgr::commands {

constexpr size_t maxLineRead = 255;

struct TextFile {
    dos::ProgramFile file;
    std::string block;         // the bytes read ahead
    size_t next = 0;           // the next byte of `block` to take
    bool textEnded = false;    // the last byte or a Ctrl-Z was met
    bool afterLoneLF = false;  // the last character taken was an LF that belongs to its line
    int failure = 0;           // the DOS error code of a failed read; the text ends there
};
void resetTextFile();
inline TextFile textFile = state::registered<TextFile>(resetTextFile);

// Opens `name` for reading; 0 or the DOS error code. A file left open is closed first.
int openTextFile(const std::string& name);
// True when no line is left (the end of the text, or a failed read).
bool textAtEnd();
// The next read of a line (up to 255 characters); "" when none is left.
std::string readTextLine();
// Closes the file (a read-only file has nothing to lose at its close).
void closeTextFile();

}  // namespace diskmgr::commands
