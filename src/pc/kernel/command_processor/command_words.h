#pragma once
// Reading a DOS command line into words, as the built-in command processor
// does: words are separated by blanks and tabs; double quotes group blanks
// into a word and are dropped; ">" and ">>" outside quotes name where the
// output goes. Nothing else is special: ";", "$", "(", "|", "&" and the
// like are characters of a word, never instructions.

#include <string>
#include <string_view>
#include <vector>

namespace pc::kernel::command_processor {

struct CommandLine {
    std::vector<std::string> words;
    // Where the output goes: empty for the console, else the named file or device.
    std::string output;
    bool append = false;  // ">>"
    bool valid = true;    // false for a ">" that names nothing
};

CommandLine parseCommandLine(std::string_view text);

// The words of a command tail for a host program's argument list: as above,
// but ">" is an ordinary character (redirection is the command processor's
// business, not the program loader's).
std::vector<std::string> splitWords(std::string_view text);

// The text of a DOS command tail (count byte, characters, carriage return):
// the count byte's number of characters, ending early at a carriage return.
std::string commandTailText(const std::string& countedTail);

}  // namespace pc::kernel::command_processor
