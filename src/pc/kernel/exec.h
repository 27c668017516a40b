#pragma once
// DOS 4B00h, load and execute, on plain arguments (int21.cpp reads its
// registers).

#include <string>

#include "pc/machine/dos_result.h"
#include "pc/machine/machine.h"

namespace pc::kernel {

// 4B00h: runs the program `dosPath` names as a child of the program in `m`
// with the command tail `tailText` (its characters, without count byte and
// carriage return), and goes on when it has ended; 4Dh then tells how (takeChildEnd).
// "\COMMAND.COM" of the current drive is the built-in command processor
// (command_processor.h); any other name is a host executable, which fails
// with file or path not found, access denied (a directory, not executable),
// insufficient memory (less than 64 KiB free above the program's block) or
// invalid format.
DosResult executeProgram(Machine& m, const std::string& dosPath, const std::string& tailText);

}  // namespace pc::kernel
