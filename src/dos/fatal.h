#pragma once
// A fatal stop: main restores the terminal, prints the message on stderr
// and ends with status 1.

#include <stdexcept>
#include <string>

namespace dos {

struct FatalError : std::runtime_error {
    explicit FatalError(const std::string& message) : std::runtime_error(message) {}
};

// A file of the program's as a fatal message names it: the DOS name, and
// the host path it stands for beside it ("MENU.CNF (/home/ann/menu/MENU.CNF)"),
// so that the user knows which file to look at.
std::string fileInMessage(const std::string& dosPath);

}  // namespace dos
