#pragma once
// The program's own file input and output that it does not handle failures
// of: reading MENU.CNF, removing NEXT.BAT. These files are opened, used and
// closed within one operation; a failure stops the program with a
// FatalError that names the file and the cause. Saves go through
// program_file_save.h, the files whose failures the program reports itself (the
// viewed and printed file, the printer) through file_results.h.

#include <string>
#include <string_view>

namespace dos {

struct ProgramFile {
    int handle = -1;
    std::string name;  // as the program named it, for messages
};

ProgramFile openForReading(const std::string& name);
ProgramFile createFile(const std::string& name);        // new, or an existing one emptied
std::string readFrom(ProgramFile& file, size_t count);  // shorter at the end of the file
void writeTo(ProgramFile& file, std::string_view bytes);
void closeFile(ProgramFile& file);

// Removes a file if it is there; a missing file is no failure.
void removeFile(const std::string& name);

}  // namespace dos
