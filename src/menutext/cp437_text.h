#pragma once
// The texts of MENU.CNF (CP437 bytes) as the texts of a menu file (UTF-8),
// and back, by the PC's character table: each byte 20h-7Eh is its ASCII
// character, each byte 80h-FFh the character the PC shows for it (ü, ░, ╔).
// The control codes 00h-1Fh and 7Fh are written \xNN (two hexadecimal
// digits), and so is a byte that would otherwise be misread: the backslash
// of a "\x" followed by two hexadecimal digits, and a double quote in a
// command line, which a menu text may not hold as a character. Read back,
// a control code may also be the picture the PC shows for it (☺ for 01h).

#include <string>
#include <string_view>

namespace menutext {

// `bytes` as text; `commandLine`: a double quote is written \x22. The
// control bytes are always written \xNN, never as their pictures.
std::string textOfBytes(std::string_view bytes, bool commandLine);

struct TextBytes {
    std::string bytes;
    std::string problem;  // set when a character has no CP437 code
};

// The bytes that `text` (UTF-8) stands for, each \xNN read as the byte NN.
// A picture the PC shows for a control byte (☺ for 01h) is that byte,
// except, in a `commandLine`, those of the line ends 0Ah and 0Dh and of
// the end-of-file byte 1Ah: typed, they would cut NEXT.BAT short.
TextBytes bytesOfText(std::string_view text, bool commandLine);

}  // namespace menutext
