#pragma once
// Text from outside (a terminal type, a path, a file name) made safe to
// print on a terminal: control bytes never reach it raw.

#include <string>
#include <string_view>

namespace pc {

// `text` with every control byte (00-1F, 7F), every C1 control (80-9F, raw
// or UTF-8 encoded) and every byte that is no part of valid UTF-8 written
// as \xNN; everything else as it is.
std::string printableText(std::string_view text);

}  // namespace pc
