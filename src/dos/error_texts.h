#pragma once
// The texts of the DOS error codes, as the program shows them.

#include <string>

namespace dos {

// Texts for DOS error codes 1-18 (no entry for 14); "DOS ERROR n" for a
// code without a text.
std::string dosErrorText(int code);

}  // namespace dos
