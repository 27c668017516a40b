#pragma once
// The texts of the DOS error codes, as the program shows them.

#include <string>

#include "dos/dos_status.h"

namespace dos {

// The text of DOS errors 1 to 18 (none for 14); "DOS ERROR n" for an error
// without a text of its own.
std::string dosErrorText(DosError error);
// The same for an error code as the program's file calls return it.
std::string dosErrorText(int code);

}  // namespace dos
