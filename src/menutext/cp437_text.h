#pragma once
// The texts of MENU.CNF (CP437 bytes) as the texts of a menu file (UTF-8),
// and back, by the PC's character table: each byte 20h-7Eh is its ASCII
// character, each byte 80h-FFh the character the PC shows for it (ü, ░, ╔).
// The bytes no character of a text stands for, the control codes 00h-1Fh
// and 7Fh, are written \xNN (two hexadecimal digits), and so is a byte
// that would otherwise be misread: the backslash of a "\x" followed by two
// hexadecimal digits, and a double quote in a command line, which a menu
// text may not hold as a character.

#include <string>
#include <string_view>

namespace menutext {

// `bytes` as text; `commandLine`: a double quote is written \x22.
std::string textOfBytes(std::string_view bytes, bool commandLine);

struct TextBytes {
    std::string bytes;
    std::string problem;  // set when a character has no CP437 code
};

// The bytes that `text` (UTF-8) stands for, each \xNN read as the byte NN.
TextBytes bytesOfText(std::string_view text);

}  // namespace menutext
