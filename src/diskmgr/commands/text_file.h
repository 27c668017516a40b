#pragma once
// The text file the list viewer shows or the print command prints, read
// line by line, DOS files and the host's own text files alike:
// - the text ends at the file's last byte or at its first Ctrl-Z (26);
//   nothing after a Ctrl-Z is read;
// - a CR (13) or an LF (10) ends a line and is not part of it; the next
//   byte is taken with it when it is the other of the two, so CR LF and
//   LF CR are one line end each, while LF LF (or CR CR) are two;
// - NULs are skipped, as if they were not there;
// - one read gives at most 255 characters and never half of one
//   (gathered_read.h); the rest of a longer line comes with the following
//   reads, and its line end ends the last of them;
// - the last line needs no line end.
// The file is read in blocks as it goes: neither the file nor a whole line
// is ever held in memory. One text file is open at a time.

#include <string>

#include "dos/program_files.h"
#include "state/records.h"

namespace diskmgr::commands {

struct TextFile {
    dos::ProgramFile file;
    std::string block;       // the bytes read ahead
    size_t next = 0;         // the next byte of `block` to take
    bool textEnded = false;  // the last byte or a Ctrl-Z was met
    int failure = 0;         // the DOS error code of a failed read; the text ends there
};
void resetTextFile();
inline TextFile textFile = state::registered<TextFile>(resetTextFile);

// One read of a line.
struct TextRead {
    std::string text;
    bool utf8 = false;  // valid UTF-8 with a multi-byte character: shown by its characters
};

// Opens `name` for reading; 0 or the DOS error code. A file left open is closed first.
int openTextFile(const std::string& name);
// True when no line is left (the end of the text, or a failed read).
bool textAtEnd();
// The next read of a line (up to 255 characters); an empty text when none is left.
TextRead readTextLine();
// Closes the file (a read-only file has nothing to lose at its close).
void closeTextFile();

}  // namespace diskmgr::commands
