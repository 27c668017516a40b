#pragma once
// The program's own file input and output: MENU.CNF, NEXT.BAT, the viewed
// and printed file. These files are opened, used and closed within one
// operation. A failure is not handled by the program: it stops with a
// FatalError that names the file and the cause.

#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

struct ProgramFile {
    int handle = -1;
    std::string name;  // as the program named it, for messages
};

ProgramFile openForReading(const std::string& name);
ProgramFile createFile(const std::string& name);      // new, or an existing one emptied
ProgramFile openForUpdate(const std::string& name);   // read/write, created when missing
std::string readFrom(ProgramFile& file, size_t count);  // shorter at the end of the file
void writeTo(ProgramFile& file, std::string_view bytes);
void seekTo(ProgramFile& file, uint64_t position);
uint64_t sizeOf(ProgramFile& file);
void closeFile(ProgramFile& file);

// Renames `from` over `to` in one step.
void replaceFile(const std::string& from, const std::string& to);
// Removes a file if it is there; a missing file is no failure.
void removeFile(const std::string& name);

}  // namespace dos
