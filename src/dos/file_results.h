#pragma once
// The program's file calls for the files whose failures it reports itself
// (the viewed and printed file, the printer): each call gives 0 or a DOS
// error code instead of stopping the program.

#include <string>
#include <string_view>

#include "dos/program_files.h"

namespace dos {

// An existing regular file, read only (a directory, FIFO or device gives 5).
int tryOpenForReading(const std::string& name, ProgramFile& file);
// A new file or an existing one emptied, write only; also a device such as LPT1.
int tryCreateFile(const std::string& name, ProgramFile& file);
// Up to `count` bytes at the file position; `into` is shorter at the end, empty past it.
int tryReadFrom(ProgramFile& file, std::string& into, size_t count);
int tryWriteTo(ProgramFile& file, std::string_view bytes);
// The handle is given up whatever the close says; a file not open gives 0.
int tryCloseFile(ProgramFile& file);

// What the user is told about a failure code of the calls above: the DOS
// error text where DOS has one, else the host's own words for the last failure.
std::string fileFailureText(int code);

}  // namespace dos
