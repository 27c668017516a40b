#pragma once
// The key strings of a named terminfo entry, for decoder tests (empty when
// this machine has no such entry). Kept apart: term.h's capability macros
// (tab, lines ...) clash with ordinary names.

#include <vector>

#include "pc/terminal/key_decoder.h"

namespace terminal_test {

std::vector<pc::terminal::TerminalKey> terminfoKeysOf(const char* term);

}  // namespace terminal_test
